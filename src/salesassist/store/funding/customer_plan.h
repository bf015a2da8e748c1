#pragma once

#include "platform/db/connection.h"
#include "salesassist/rules/funding/plan.h"

// A customer's funding plan is one row of `DAT_SOVAN_S4`.
namespace salesassist::funding {

void ensure_customer_plans(db::Connection& shared);

/// Joins the transaction that registers the customer. A day past its month's end is corrected in the plan too; a
/// date that is no date is refused before anything of the plan is written.
void save_customer_plan(db::Connection& shared, int customer, Plan& plan);

/// Leaves the plan as it is for a customer who has none stored, and so does a date that is not stored. The zero
/// date of old plans empties its edits.
/// Returns whether there was one.
bool load_customer_plan(db::Connection& shared, int customer, Plan& plan);

void delete_customer_plan(db::Connection& shared, int customer);

}  // namespace salesassist::funding
