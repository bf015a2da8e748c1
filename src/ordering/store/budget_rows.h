#pragma once

#include "common/store/jobs.h"
#include "ordering/rules/budget.h"
#include "ordering/store/work_tables.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

// The loaded job's budget: the work table `DAT_JIKKOU`.
namespace ordering {

/// Gives a dataset of budget rows the formats of its amounts, dates and codes.
void format_budget_rows(db::Dataset& rows);
/// By work type and trader. Rows of a work type that the master no longer has are not listed.
void open_budget_rows(db::Dataset& rows);

/// The lines of all work types.
void open_all_lines(db::Dataset& lines);

/// Works out the differences, and drops the rows that have neither a trader nor a budget. A tidy budget is left as it
/// is.
void tidy_budget(JobWrite& write);
/// Of all rows, listed or not.
BudgetTotals total_budget(db::Connection& local, const common::Job& job);

bool has_issued_orders(db::Connection& local);
/// In the budget row and in its lines.
void renumber_order(WorkDatabase& local, int work_type, const OrderKey& order, int number);

}  // namespace ordering
