#pragma once

#include "salesassist/rules/funding/plan.h"

// The comparisons of the sales talk, each of which answers one doubt of a customer.
namespace salesassist::funding {

/// The fields of all the pages with their first texts.
Sheet comparison_sheet();

/// Copies the plan's interest rate and the customer's age and rent, as far as they are known.
void take_customer_into_comparisons(Sheet& sheet, const Plan& plan);

void compare_with_renting(Sheet& sheet);
void compare_with_condominium(Sheet& sheet);
void compare_with_cheap_house(Sheet& sheet);

/// Buying now against buying later, the down payment included. `own_funds` is in 万円.
void compare_with_waiting(Sheet& sheet, double own_funds);

// Its later steps, which start from a figure that the salesperson has typed over.
void compare_ages_when_repaid(Sheet& sheet);
void compare_total_payments(Sheet& sheet);
void calculate_loss_by_waiting(Sheet& sheet);

}  // namespace salesassist::funding
