#pragma once

#include <QString>

#include "estimating/rules/edition.h"

namespace estimating {

/// The other programs that this one starts.
enum class Companion { customers, traders, materials, staff, estimate_list, questions, remote_support };

QString companion_file(Companion companion, const Edition& edition);
QString companion_hint(Companion companion);
QString takeoff_hint();
inline const QString tax_rates_hint = "消費税率が変わった際に税率を登録します。";

/// Asks, and starts the finishing table afresh.
void start_finishing_table();

/// Hands the print program an estimate's number.
void start_printing(int number);
/// It shows the estimate as it was, so it has to go as soon as the user works on.
void close_print_window();

}  // namespace estimating
