#pragma once

#include <functional>

#include "platform/db/connection.h"
#include "salesassist/rules/import_lines.h"

namespace salesassist {

enum class ImportMode {
    replace,  ///< Every customer gives way to those of the file.
    append,   ///< Only those whose codes the file holds.
};

/// Writes each line to `DAT_SOVAN_S` and `MAS_TOKUI`, in one transaction, and returns the lines that it had to leave
/// out. When that is all of them, the columns are taken to be wrongly assigned: it fails and changes nothing.
/// `on_progress` is told the number of lines done.
QStringList import_customers(db::Connection& shared, const QStringList& lines, std::span<const ImportColumn> columns,
                             ImportMode mode, const std::function<void(qsizetype)>& on_progress);

}  // namespace salesassist
