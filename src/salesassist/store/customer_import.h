#pragma once

#include <functional>

#include "common/rules/import_lines.h"
#include "platform/db/connection.h"
#include "platform/text/delimited.h"
#include "salesassist/rules/import_lines.h"

namespace salesassist {

enum class ImportMode {
    replace,  ///< Every customer gives way to those of the file.
    append,   ///< Only those whose codes the file holds.
};

/// Writes each record from record `first` on, counted from 0, to `DAT_SOVAN_S` and `MAS_TOKUI`, in one transaction,
/// and returns what it had to leave out, with each such record as read, or took as 0; empty lines are passed over. When
/// it left out every line, the columns are taken to be wrongly assigned: it fails and changes nothing. It asks the
/// tables only about the codes of the file, so that it costs what the file holds and not what the office does.
/// `on_progress` is told the number of lines done.
common::ImportOutcome import_customers(db::Connection& shared, const text::DelimitedText& file, int first,
                                       std::span<const ImportColumn> columns, ImportMode mode,
                                       const std::function<void(qsizetype)>& on_progress);

}  // namespace salesassist
