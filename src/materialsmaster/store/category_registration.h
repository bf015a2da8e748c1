#pragma once

#include <optional>

#include "materialsmaster/store/registration.h"
#include "platform/db/connection.h"

namespace materialsmaster {

// A category's code is its position in the list, so a registration renumbers everything that belongs to the listed
// categories, all or nothing. The materials of a category that is no longer listed are deleted; its lines keep its
// code, negated, and are never renumbered again.

/// Adds the split codes to the order budgets of an older database, and the indexes by category through which a
/// registration finds the past lines whose codes move.
void ensure_split_codes(db::Connection& shared);

/// Refuses a list of more categories than a work type (major × 100 + middle, at most 32,767) tells apart: 327 majors,
/// and 99 middles in a major.
void check_major_count(const db::Rows& list);
void check_middle_count(const db::Rows& list);

/// With `expected`, what the list was loaded from, a registration is refused when the master is no longer stored so:
/// another PC has registered it since, this PC has changed it at once, or a registration whose answer was lost on the
/// way did after all. The list's codes would then move categories that it does not show.
void register_majors(db::Connection& shared, const db::Rows& list, PastLines past_lines, const Progress& progress,
                     const Expectation& expected = {});
void register_middles(db::Connection& shared, int major, const db::Rows& list, PastLines past_lines,
                      const Progress& progress, const Expectation& expected = {});

}  // namespace materialsmaster
