#pragma once

#include "estimating/rules/edition.h"
#include "platform/db/connection.h"

namespace estimating {

/// Brings the shared estimate tables up to date, creates the work tables, and empties those that hold only a page or
/// the clipboard. The cover and the lines of the last run stay.
void prepare_tables(db::Connection& shared, db::Connection& local);
/// The two halves of `prepare_tables`.
void upgrade_shared_tables(db::Connection& shared);
void prepare_work_tables(db::Connection& local);

/// Reads the settings before the tables are brought up; a database without a settings table gets it first.
QString company_name(db::Connection& shared);
Edition read_edition(db::Connection& shared, const QString& title, const QString& company_name);

/// Marks the database as a house builder's, which has no use for composite materials.
void mark_housing_variant(db::Connection& shared);

/// Today's consumption tax in percent. A table that lacks the rates of the law gets them first.
double seed_and_read_tax_rate(db::Connection& shared);

/// This PC's choice of 解説ウィンドウを表示しない.
bool explanations_are_off(db::Connection& local);
void set_explanations_off(db::Connection& local, bool off);

}  // namespace estimating
