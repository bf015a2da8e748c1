#pragma once

#include "materialsmaster/rules/material.h"
#include "materialsmaster/rules/text_replacement.h"
#include "materialsmaster/store/material_registration.h"
#include "platform/db/connection.h"

namespace materialsmaster {

// Texts that change in the materials and in the finishing tables at once, all or nothing.

/// In every category, and in the materials list. A blank name stands for no material of the masters. Refused when
/// the new texts are those of another material of `list`, the whole list with the rows that a search hides, or of the
/// masters where a registration would keep only one of the two: anywhere with the link, in a category that holds the
/// material without it.
void rename_material(db::Connection& shared, db::Connection& local, const MaterialName& before,
                     const MaterialName& after, const db::Rows& list, FinishingLink link);

/// The new unit is stored without its blanks, as a registration stores it.
void replace_unit(db::Connection& shared, const QString& before, const QString& after);

/// In the rows of the category that hold a text which the replacement changes in `list`, the rows shown, of
/// `whole_list`, those that a search hides too. Refused, before anything is written, for a text longer than its cell
/// takes, and where two materials would become one: of the whole list, or with the link one of the list and one of
/// another category.
void replace_texts(db::Connection& shared, Category category, const db::Rows& list, const db::Rows& whole_list,
                   const TextReplacement& replacement, FinishingLink link);

}  // namespace materialsmaster
