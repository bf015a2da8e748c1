#pragma once

#include "materialsmaster/store/registration.h"
#include "platform/db/connection.h"

namespace materialsmaster {

// These change the shared masters at once, each all or nothing. The lists show the result at their next load.

/// Materials and finishing items that are counted in pieces get no decimals. Only the rows that have other digits
/// are written, so that a second reset writes nothing.
void reset_count_digits(db::Connection& shared, const Progress& progress);

/// Deletes the finishing items whose header is gone.
void purge_finishing_orphans(db::Connection& shared);

// Each replaces a whole master by that of the template database.
void take_template_materials(db::Connection& shared);
void take_template_majors(db::Connection& shared);
void take_template_middles(db::Connection& shared);

}  // namespace materialsmaster
