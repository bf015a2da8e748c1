#pragma once

#include "common/rules/sales_period.h"
#include "platform/db/dataset.h"

namespace common {

/// Creates the work tables of the sales status, or empties them.
void reset_sales_results(db::Connection& local);

/// Works out the results of each staff member and the analysis of the month's contracts into the work tables.
void compute_sales_results(db::Connection& shared, db::Connection& local, const SalesPeriod& period);

void open_staff_results(db::Dataset& list);
void open_sales_analysis(db::Dataset& list);

}  // namespace common
