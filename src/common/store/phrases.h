#pragma once

#include <QStringList>

#include "platform/db/connection.h"

namespace common {

// `LOOK_MEMO`: ready-made phrases for free-text fields, one list per category.

inline constexpr int phrase_length = 70;

QStringList load_phrases(db::Connection& shared, int category);
/// Empty phrases are left out.
void replace_phrases(db::Connection& shared, int category, const QStringList& phrases);

/// "MEMO.DFM", which describes the table to outside programs: written whenever the phrases are first opened.
void write_phrase_table_definition();

}  // namespace common
