#pragma once

#include "common/rules/sales_period.h"
#include "platform/db/dataset.h"
#include "platform/report/document.h"

namespace common {

// The two lists of the sales status, with their figures as the screen shows them.

report::Document staff_results_sheet(const db::Dataset& results, const SalesPeriod& period);
report::Document sales_analysis_sheet(const db::Dataset& analysis, const SalesPeriod& period);

}  // namespace common
