#pragma once

#include <QDate>
#include <optional>

#include "platform/db/connection.h"

namespace common {

// `LOOK_TAX_RATE`: the consumption tax in percent, from a first day on.

/// A table that has to be created starts with the 8 % of April 2014, as the first rows of the shared schema: a table
/// that a stop left without it gets it at the next call, while one that the office emptied stays empty.
void ensure_tax_rates(db::Connection& shared);
db::Rows tax_rates(db::Connection& shared);
inline constexpr const char* rate_without_start = "開始日を入力して下さい。";
inline constexpr const char* start_without_rate = "税率を入力して下さい。";
/// A start is the key of its rate: a second row of the same start would take the first one's place.
inline constexpr const char* start_twice = "同じ開始日の行がほかにあります。\n開始日は行ごとに違う日にして下さい。";

/// What the table is at present: read as it is called up, for `replace_tax_rates` below.
db::Value tax_rates_version(db::Connection& shared);
/// Of rows with the same first day the last one counts. A row with a first day and no rate, or a rate and no first
/// day, is refused; a blank one is passed over. Refused as a conflict when the table is no longer of `version`, as
/// when another PC has registered it since.
void replace_tax_rates(db::Connection& shared, const db::Rows& rates, const db::Value& version);

std::optional<double> tax_rate_on(db::Connection& shared, QDate day);
double largest_tax_rate(db::Connection& shared);

}  // namespace common
