#pragma once

#include <vector>

#include "platform/text/rounding.h"
#include "salesassist/rules/funding/plan.h"

// The incidental costs of building and borrowing, and the sums of the tab 詳細情報.
namespace salesassist::funding {

/// A row of `LOOK_INSHI`. Only its lower bound decides; the upper one is for the reader.
struct StampBracket {
    double from = 0;
    double below = 0;
    double duty = 0;
};

/// The duty of the bracket that begins closest below the amount; 0 when there is none.
double contract_stamp_duty(const std::vector<StampBracket>& brackets, double amount);

/// For a loan in 万円.
double loan_stamp_duty(double loan);

/// An estate agent's fee, with the consumption tax on it.
double brokerage_fee(double land_price, double tax_percent);

/// The brokerage fee, the construction funds, their tax and the total.
void calculate_price(Plan& plan, text::Rounding tax_rounding);

/// Every cost that follows from the plan alone: all but the contract's stamp duty and the premiums.
void calculate_cost_items(Plan& plan);

/// The grand total less the own and gifted funds.
void calculate_amount_to_borrow(Plan& plan);

/// The sums of the costs, the funds required and what is left to borrow.
void total_costs(Plan& plan);

}  // namespace salesassist::funding
