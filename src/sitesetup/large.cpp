#include "sitesetup/large.h"

#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "sitesetup/scripts.h"

namespace sitesetup {
namespace {

/// Runs the statement once per index that meets the condition, with the index's name for "%1".
void for_indexes(db::Connection& shared, const QString& condition, const QString& statement) {
    const db::Rows indexes =
        shared.rows("select RDB$INDEX_NAME from RDB$INDICES where RDB$SYSTEM_FLAG = 0 and " + condition);
    db::Transaction tx{shared};
    for (const db::Row& index : indexes) tx.run(statement.arg(index.at(0).text()));
    tx.commit();
}

}  // namespace

void add_large(db::Connection& shared) {
    // Building an index afterwards is much quicker than keeping it up, and measures it for the optimizer.
    // Those of primary keys cannot rest.
    for_indexes(shared, "RDB$UNIQUE_FLAG = 0", "alter index %1 inactive");
    db::run_script(shared, large_script());
    for_indexes(shared, "RDB$UNIQUE_FLAG = 0", "alter index %1 active");
    for_indexes(shared, "RDB$UNIQUE_FLAG = 1", "set statistics index %1");
}

}  // namespace sitesetup
