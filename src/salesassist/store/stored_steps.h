#pragma once

#include <optional>

#include "platform/db/connection.h"
#include "salesassist/rules/steps.h"

// Sales steps in the shared database: each customer's own, and the master and the checklists of each sales category.
// A category of 0 or less is none.
namespace salesassist {

// The columns that all tables of steps have.
Step step_of(const db::Row& row);
db::Values values_of(const Step& step, int code);

bool has_stored_steps(db::Connection& shared, int customer);
/// A class in which the customer has no steps comes from the category's master.
Steps customer_steps(db::Connection& shared, int customer, int category);
/// Replaces the customer's steps, and notes their progress in the sales record.
void save_customer_steps(db::Connection& shared, int customer, const Steps& steps);

/// Without dates. Without a category only class A is read.
Steps master_steps(db::Connection& shared, int category);
void save_master_steps(db::Connection& shared, int category, int step_class, const std::vector<Step>& steps);

std::optional<PerClass<QString>> stored_checklists(db::Connection& shared, int category);
void save_checklists(db::Connection& shared, int category, const PerClass<QString>& checklists);

}  // namespace salesassist
