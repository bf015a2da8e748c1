#pragma once

#include "common/store/jobs.h"
#include "ordering/rules/budget.h"
#include "platform/db/dataset.h"
#include "platform/report/document.h"

namespace ordering {

/// 実行予算集計表, on A4 landscape or A3 portrait, which are equally wide.
report::Document budget_summary(const common::Job& job, const BudgetTotals& totals, const db::Dataset& rows,
                                report::Paper paper);

}  // namespace ordering
