#pragma once

#include "materialsmaster/rules/material.h"
#include "materialsmaster/store/registration.h"
#include "platform/db/connection.h"

namespace materialsmaster {

/// With the link a material lives in one category only, and the finishing items of its name follow it.
enum class FinishingLink { off, on };

/// What a registration of the category's list replaces.
db::RowSet material_rows(Category category);

/// Replaces the materials of the category by the list, all or nothing. Each gets its position as its number. With
/// `expected`, as `register_majors`.
void register_materials(db::Connection& shared, Category category, const db::Rows& list, FinishingLink link,
                        const Progress& progress, const Expectation& expected = {});

}  // namespace materialsmaster
