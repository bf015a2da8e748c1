#pragma once

#include <QString>
#include <span>

#include "platform/db/connection.h"

namespace db {

/// The rows of one table that a registration replaces as a whole: those that `condition` picks. The table and the
/// condition come from the program, never from input; the condition's values are bound.
struct RowSet {
    QString table;
    QString condition;
    Values values;
};

/// A value that every change to the rows changes, whoever made it: their number and the newest record version among
/// them, table by table. Read when a record is called up, it is what its registration must still find; read in the
/// registration's transaction before the commit, it is what the next one of this PC must find.
Value version_of(Connection& connection, std::span<const RowSet> sets);

/// In a registration's transaction, before its first write: fails as a conflict worded `message` unless the rows are
/// still of version `read`, as they are when no other PC has registered them since they were called up. A PC that
/// registers them at this very moment holds them, so that the first write of the rows waits for it and then fails as
/// a conflict too.
void expect_version(Connection& connection, std::span<const RowSet> sets, const Value& read, const QString& message);

}  // namespace db
