#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/store/databases.h"

namespace {

double cache_megabytes(db::Connection& connection) {
    const auto found = connection.first("select MON$PAGE_BUFFERS, MON$PAGE_SIZE from MON$DATABASE");
    return found->at(0).number() * found->at(1).number() / (1 << 20);
}

// The engine's cache of a file stays as full as the largest work that met it, for as long as the program runs: a
// list's labels written into a work database once would keep the program as large as the office's database does.
TEST(WorkDatabase, KeepsAFewMegabytesOfItsFileInMemoryWhereTheOfficesDatabaseKeepsMore) {
    const QTemporaryDir folder;
    common::LocalDatabase work{folder.filePath("LOCAL/WORK.FDB")};
    db::Connection shared{common::database_at(folder.filePath("HOLVENTA.FDB")), db::Connection::IfMissing::create};
    EXPECT_LE(cache_megabytes(work), 2);
    EXPECT_GE(cache_megabytes(shared), 16);
}

}  // namespace
