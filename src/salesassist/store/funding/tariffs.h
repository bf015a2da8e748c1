#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "salesassist/rules/funding/calculator.h"

// The stamp duties, the consumption tax rate and the insurance rates.
namespace salesassist::funding {

/// Read afresh at every calculation, but for the rate file, which is read again when it has changed.
Tariffs stored_tariffs(db::Connection& shared);

/// A table that has to be created gets the usual brackets.
void ensure_stamp_brackets(db::Connection& shared);

/// Replaces the brackets with the same lower bound; a duty of 0 only removes them. Those that another PC has
/// registered since they were copied into the work database are refused as a conflict.
void register_stamp_bracket(db::Connection& shared, db::Connection& local, const StampBracket& bracket);

/// Copies the brackets into the work database, and opens `list` on the copy.
void open_stamp_brackets(db::Connection& shared, db::Connection& local, db::Dataset& list);

}  // namespace salesassist::funding
