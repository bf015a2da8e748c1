#pragma once

#include "materialsmaster/store/registration.h"
#include "platform/db/connection.h"

namespace materialsmaster {

// These change the shared masters at once, each all or nothing. The lists show the result at their next load. Each
// is named as the user knows it, by what it does and its key.
inline const QString count_digits_reset = "「桁の初期化（Shift+F8）」";
inline const QString template_materials_taken = "「テンプレートの部材取込（Shift+F9）」";
inline const QString template_majors_taken = "「テンプレートの大項目取込（Shift+F10）」";
inline const QString template_middles_taken = "「テンプレートの中項目取込（Shift+F11）」";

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
