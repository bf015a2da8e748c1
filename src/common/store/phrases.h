#pragma once

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/rows_version.h"

namespace common {

// `LOOK_MEMO`: ready-made phrases for free-text fields, one list per category.

inline constexpr int phrase_length = 70;

QStringList load_phrases(db::Connection& shared, int category);
/// The rows of a category, whose version is read as its phrases are loaded.
db::RowSet phrase_rows(int category);
/// Empty phrases are left out. Refused, with nothing written, when another PC has changed the category's phrases
/// since they were loaded at version `loaded`.
void replace_phrases(db::Connection& shared, int category, const QStringList& phrases, const db::Value& loaded);

/// "MEMO.DFM", which describes the table to outside programs: written whenever the phrases are first opened.
void write_phrase_table_definition();

}  // namespace common
