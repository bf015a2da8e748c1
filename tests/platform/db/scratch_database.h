#pragma once

#include <gmock/gmock.h>

#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"

namespace db {

inline void PrintTo(const Value& value, std::ostream* out) {
    *out << (value.is_null() ? "NULL" : "value \"" + value.text().toStdString() + '"');
}

/// A new embedded database with one small table.
class ScratchDatabase : public testing::Test {
protected:
    ScratchDatabase() { ensure_table(connection, "ITEM", "CD smallint not null primary key, NAME varchar(5)"); }

    QTemporaryDir folder;
    const Address address{.path = folder.filePath("見積 データ/TEST.FDB")};
    Connection connection{address, Connection::IfMissing::create};
};

/// The codes of ITEM as "1 2 3".
inline QString codes(Connection& connection, const QString& condition = "1 = 1", const Values& values = {}) {
    QStringList found;
    for (const Row& row : connection.rows("select CD from ITEM where " + condition + " order by CD", values)) {
        found << row["CD"].text();
    }
    return found.join(' ');
}

inline void add_item(Connection& connection, int code, const Value& name = null) {
    connection.run("insert into ITEM (CD, NAME) values (:CD, :NAME)", {{"CD", code}, {"NAME", name}});
}

/// Matches a function that throws an `Error` of this kind, with these words in its message.
inline auto fails(Error::Kind kind, const char* words = "") {
    return testing::Throws<Error>(testing::AllOf(testing::Property(&Error::kind, kind),
                                                 testing::Property(&Error::what, testing::HasSubstr(words))));
}

}  // namespace db
