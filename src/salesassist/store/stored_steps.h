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
/// What the class's steps are in the category's master at present: read as they are called up, for
/// `save_master_steps`.
db::Value master_steps_version(db::Connection& shared, int category, int step_class);
/// Refused as a conflict when the steps are no longer of `version`, as when another PC has registered them since they
/// were called up; without a version they are replaced as they stand. Returns their version as written.
db::Value save_master_steps(db::Connection& shared, int category, int step_class, const std::vector<Step>& steps,
                            const db::Value* version);

std::optional<PerClass<QString>> stored_checklists(db::Connection& shared, int category);
/// What the category's checklists are at present: read as they are called up, for `save_checklists`.
db::Value checklists_version(db::Connection& shared, int category);
/// Refused as a conflict when they are no longer of `version`, as when another PC has registered them since. Returns
/// their version as written.
db::Value save_checklists(db::Connection& shared, int category, const PerClass<QString>& checklists,
                          const db::Value& version);

}  // namespace salesassist
