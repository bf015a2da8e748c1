#include "platform/db/rows_version.h"

#include <QStringList>

#include "platform/db/error.h"

namespace db {

Value version_of(Connection& connection, std::span<const RowSet> sets) {
    QStringList parts;
    for (const RowSet& set : sets) {
        const Value part = connection.value("select count(*) || ':' || coalesce(max(RDB$RECORD_VERSION), 0) from " +
                                                set.table + " where " + set.condition,
                                            set.values);
        parts << part.text();
    }
    return parts.join(';');
}

void expect_version(Connection& connection, std::span<const RowSet> sets, const Value& read, const QString& message) {
    if (version_of(connection, sets) != read) throw Error{Error::Kind::conflict, message};
}

}  // namespace db
