#pragma once

#include <QDate>
#include <utility>

#include "ordering/store/work_tables.h"

namespace ordering {

// The stages of a budget row, in the work tables. The breakdown keeps two more copies of the rows that it edits.

/// Sets `values` in the rows of the same order and work type. Unless one of the amounts is `entered`, the job's row
/// gets the whole order amount as that of its first stage.
void store_stages(WorkDatabase& local, const db::Row& budget_row, const db::Values& values, bool amount_entered,
                  bool in_breakdown);
void reset_stages(WorkDatabase& local, const db::Row& budget_row, bool in_breakdown);

/// The first and the last day of all the job's registered orders that have a start.
std::pair<QDate, QDate> registered_work_period(db::Connection& shared, const QString& job_number);

}  // namespace ordering
