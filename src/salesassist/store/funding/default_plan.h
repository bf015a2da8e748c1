#pragma once

#include "platform/db/connection.h"
#include "salesassist/rules/funding/plan.h"

// The company's defaults, from which every plan starts. They are stored line by line in `MAS_SOVAN_S2`, and most of
// them again in the one row of `MAS_SOVAN_S3`, which has the last word.
namespace salesassist::funding {

/// The work database keeps a copy of the lines that this PC registered last.
void save_default_plan(db::Connection& shared, db::Connection& local, const Plan& plan);

/// Returns whether the company has registered its defaults.
bool load_default_plan(db::Connection& shared, Plan& plan);

}  // namespace salesassist::funding
