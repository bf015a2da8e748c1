#include <gmock/gmock.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/db/work_file.h"
#include "support/damaged_file.h"

namespace db {
namespace {

constexpr int rows = 3000;

/// A work file with an indexed table, left behind by a program that was killed while it had it open.
struct LeftByAKilledProgram : testing::Test {
    LeftByAKilledProgram() {
        {
            Connection work{address, Connection::IfMissing::create};
            ensure_table(work, "LINES", "CNT integer not null primary key, NAME varchar(40)");
            ensure_index(work, "LINES_NAME", "LINES", "NAME");
            Transaction tx{work};
            for (int line = 1; line <= rows; ++line) {
                tx.insert("LINES", {{"CNT", line}, {"NAME", QString{"明細 %1"}.arg(rows - line, 5, 10, QChar{'0'})}});
            }
            tx.commit();
        }
        QFile in_use{address.path + ".open"};
        in_use.open(QFile::WriteOnly);
    }

    QStringList stored() {
        Connection work{address};
        QStringList lines;
        for (const Row& row : work.rows("select CNT, NAME from LINES order by NAME")) {
            lines << row["CNT"].text() + '|' + row["NAME"].text();
        }
        return lines;
    }

    QTemporaryDir folder;
    const Address address{.path = folder.filePath("作業/WORK.FDB")};
};

TEST_F(LeftByAKilledProgram, IsCheckedAndKeptWhenSound) {
    const QStringList before = stored();
    ASSERT_EQ(before.size(), rows);
    {
        const WorkFile opened{address.path};
        EXPECT_EQ(opened.mending(), Mending::checked);
    }
    const WorkFile again{address.path};
    EXPECT_EQ(again.mending(), Mending::none) << "closed properly";
    EXPECT_EQ(stored(), before);
}

TEST_F(LeftByAKilledProgram, IsMadeAnewWithEveryRowWhenItsIndicesAreDamaged) {
    const QStringList before = stored();
    ASSERT_GT(test::blank_index_pages(address.path, "LINES"), 0);
    ASSERT_NE(validation_errors(address.path).value_or(0), 0);
    const WorkFile opened{address.path};
    EXPECT_EQ(opened.mending(), Mending::restored);
    EXPECT_EQ(validation_errors(address.path), 0);
    EXPECT_EQ(stored(), before);
}

TEST_F(LeftByAKilledProgram, IsLeftAloneWhileAnotherProgramHasItOpen) {
    const WorkFile first{address.path};
    ASSERT_EQ(first.mending(), Mending::checked);
    const WorkFile second{address.path};
    EXPECT_EQ(second.mending(), Mending::none);
}

}  // namespace
}  // namespace db
