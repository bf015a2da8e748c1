#pragma once

#include "salesassist/rules/funding/plan.h"

namespace salesassist::funding {

/// The taxes that follow the purchase, the loan balance at the end of the first year, and the tax relief on it.
void calculate_tax_table(Plan& plan);

/// Switches the deduction and the relief between an ordinary house and 認定長期優良住宅.
void set_long_life_housing(Plan& plan, bool certified);

}  // namespace salesassist::funding
