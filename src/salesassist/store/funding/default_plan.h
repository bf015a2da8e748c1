#pragma once

#include "platform/db/connection.h"
#include "salesassist/rules/funding/plan.h"

// The company's defaults, from which every plan starts. They are stored line by line in `MAS_SOVAN_S2`, and most of
// them again in the one row of `MAS_SOVAN_S3`, which has the last word.
namespace salesassist::funding {

/// What the defaults are at present: read as they are called up, for `save_default_plan`.
db::Value default_plan_version(db::Connection& shared);
/// The work database keeps a copy of the lines that this PC registered last. Refused as a conflict when the defaults
/// are no longer of `version`, as when another PC has registered them since they were called up. Returns their
/// version as written.
db::Value save_default_plan(db::Connection& shared, db::Connection& local, const Plan& plan,
                            const db::Value* version = nullptr);

/// Returns whether the company has registered its defaults.
bool load_default_plan(db::Connection& shared, Plan& plan);

}  // namespace salesassist::funding
