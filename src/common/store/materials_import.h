#pragma once

#include <QStringList>
#include <functional>
#include <span>
#include <vector>

#include "common/rules/import_lines.h"
#include "platform/db/dataset.h"
#include "platform/text/delimited.h"

namespace common {

/// Copies the user's file to "mitu_con.txt" and gives its records. An empty or binary file is a `Failure`.
text::DelimitedText stage_import_file(const QString& path);

/// Rewrites the work tables: `CMV_01` with the file's columns and the targets that their names suggest, and `CMV_02`
/// with all the targets.
void start_import_mapping(db::Connection& local, const QStringList& column_names);
void open_import_mapping(db::Dataset& columns, db::Dataset& targets);
/// Columns beyond the last field keep the example they had.
void set_import_examples(db::Connection& local, const QStringList& fields);

/// `CMV_M` keeps one mapping for the whole office: a target's code for each column's position.
void save_import_targets(db::Connection& shared, std::span<const int> targets);
void apply_saved_import_targets(db::Connection& shared, db::Connection& local);

/// Judges a value as the calling program's screen would; a `Failure` refuses its line with the failure's words.
using ImportCheck = std::function<void(const ImportedValue& value)>;

/// Fills the pick list from record `first` on, counted from 0; empty lines are passed over. `progress` is told how many
/// of the converted records have been written.
ImportOutcome import_into_pick_list(db::Connection& local, const text::DelimitedText& file, int first,
                                    std::span<const int> targets, const ImportCheck& check = {},
                                    const std::function<void(qsizetype written, qsizetype total)>& progress = {});

}  // namespace common
