#pragma once

#include <QDate>

#include "salesassist/rules/funding/plan.h"

// 借入シミュレーション: how much an income, a repayment or today's rent will carry.
namespace salesassist::funding {

/// The dialog's fields with their first texts.
Sheet simulation_sheet();

void simulate(Sheet& sheet);

/// From the birth date: the age, and a term that ends at 75. A birth date before 1900 or after today gives no age.
void derive_age_and_term(Sheet& sheet, QDate today);

/// Copies what the plan knows of the customer; an empty field there leaves what was typed here.
void take_customer_into_simulation(Sheet& sheet, const Plan& plan);
void clear_customer_in_simulation(Sheet& sheet);

/// All the rent of the coming years, which rises by a percentage each year.
double total_rent(double monthly_rent, double yearly_rise, double years);

/// No comparison goes further, so that a slip of the finger cannot start an endless sum.
inline constexpr int longest_span_of_years = 999;

}  // namespace salesassist::funding
