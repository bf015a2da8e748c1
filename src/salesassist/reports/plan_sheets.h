#pragma once

#include "platform/report/document.h"
#include "salesassist/rules/funding/plan.h"

// The four sheets of a funding plan. They calculate nothing: each prints the texts of the plan as they stand.
namespace salesassist {

/// 資金計画基本情報: the household, the site, the house and what they cost.
report::Document basics_sheet(const funding::Plan& plan, const QString& name_line);
/// 資金計画計算書: the loans and the incidental costs.
report::Document calculation_sheet(const funding::Plan& plan, const QString& name_line);
/// 購入後の税金.
report::Document tax_sheet(const funding::Plan& plan, const QString& name_line);
/// 工程と資金.
report::Document schedule_sheet(const funding::Plan& plan, const QString& name_line);

}  // namespace salesassist
