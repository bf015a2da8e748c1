#pragma once

#include "platform/db/dataset.h"
#include "platform/text/delimited.h"
#include "salesassist/rules/import_lines.h"

// The work tables of the customer import: `TOKUI_CON1` lists the targets, and `TOKUI_CON2` the columns of the file.
namespace salesassist {

/// Fails for a file that cannot be read or has no line.
text::DelimitedText read_import_file(const QString& path);

/// The targets anew, and no columns.
void reset_import_mapping(db::Connection& local);
/// A column whose heading is the label of a target is given that target.
void list_import_columns(db::Connection& local, const QStringList& headings);
void open_import_mapping(db::Dataset& columns, db::Dataset& targets);

void assign_import_target(db::Connection& local, int position, int target);
void clear_import_target(db::Connection& local, int position);

/// The columns that have a target, in the order of the targets. Fails when two share one.
std::vector<ImportColumn> assigned_import_columns(db::Connection& local);

}  // namespace salesassist
