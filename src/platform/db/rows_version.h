#pragma once

#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "platform/db/connection.h"

namespace db {

/// The rows of one table that a registration replaces as a whole: those that `condition` picks. The table and the
/// condition come from the program, never from input; the condition's values are bound.
struct RowSet {
    QString table;
    QString condition;
    Values values;

    bool operator==(const RowSet&) const = default;
};

/// What a registration wrote, as the program names it: the rows of its record, their version as its transaction left
/// them, and the number of a new record that it drew. Once the answer to its commit is lost, the rows tell whether it
/// is stored: they are still of that version.
struct Written {
    std::vector<RowSet> sets;
    Value version;
    Value new_number;
};

/// A value that every change to the rows changes, whoever made it: their number and the newest record version among
/// them, table by table. Read when a record is called up, it is what its registration must still find; read in the
/// registration's transaction before the commit, it is what the next one of this PC must find (as
/// `Transaction::commit` returns it).
Value version_of(Connection& connection, std::span<const RowSet> sets);

/// The statement that reads the version of one set.
QString version_query(const RowSet& set);

/// The version of the rows once the answer to a commit that wrote them was lost. Fails as `Error::Kind::unsettled`
/// while the database cannot be reached.
Value settled_version(Connection& connection, std::span<const RowSet> sets);

/// In a registration's transaction, before its first write: fails as a conflict worded `message` unless the rows are
/// still of version `read`, as they are when no other PC has registered them since they were called up. A PC that
/// registers them at this very moment holds them, so that the first write of the rows waits for it and then fails as
/// a conflict too. Rows as this PC's own registration left them, whose commit's answer was lost, are no other PC's:
/// `read` is out of date, and the registration goes on.
void expect_version(Connection& connection, std::span<const RowSet> sets, const Value& read, const QString& message);

/// Whether the rows are as a registration of this PC left them whose commit's answer was lost, and so are its own,
/// whatever version was read before it. For a registration that claims its rows otherwise than by `expect_version`.
bool are_own(Connection& connection, std::span<const RowSet> sets);

/// The number of the new record of `table` (the table of its first rows) that this PC registered while the answer to
/// the commit was lost, if it is stored after all: a registration that would draw a new number takes it instead, and
/// stores nothing twice. Fails while the database cannot be reached.
std::optional<Value> own_new_record(Connection& connection, const QString& table);

}  // namespace db
