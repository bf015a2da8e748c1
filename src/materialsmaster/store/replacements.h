#pragma once

#include "materialsmaster/rules/material.h"
#include "materialsmaster/rules/text_replacement.h"
#include "platform/db/connection.h"

namespace materialsmaster {

// Texts that change in the materials and in the finishing tables at once, all or nothing.

/// In every category, and in the materials list. A blank name stands for no material of the masters.
void rename_material(db::Connection& shared, db::Connection& local, const MaterialName& before,
                     const MaterialName& after);

void replace_unit(db::Connection& shared, const QString& before, const QString& after);

/// In the rows of the category that hold a text which the replacement changes in `list`.
void replace_texts(db::Connection& shared, Category category, const db::Rows& list, const TextReplacement& replacement);

}  // namespace materialsmaster
