#pragma once

#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "schedule/rules/chart.h"

// A chart is shown from a table: a row of day numbers, a row of weekdays, and a row for each step.

namespace schedule {

using Charts = PerSection<Chart>;

void ensure_chart_tables(db::Connection& local);
void clear_charts(db::Transaction& tx);
Charts replace_charts(db::Transaction& tx, const Schedule& steps, const Calendar& calendar);
void open_chart(db::Dataset& rows, int section);

}  // namespace schedule
