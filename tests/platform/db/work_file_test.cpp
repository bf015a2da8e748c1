#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Damaged past reading, it is put aside in place of one put aside before, and the program begins with an empty one; a
// file that cannot be put aside is never taken for an empty one.
TEST_F(LeftByAKilledProgram, IsPutAsideWhenDamagedPastReadingOrElseRefused) {
    {
        QFile file{address.path};
        ASSERT_TRUE(file.open(QFile::ReadWrite));
        file.write(QByteArray(8192, '\0'));
    }
    const QString damaged = address.path + ".damaged";
    ASSERT_TRUE(QDir{}.mkpath(damaged + "/in the way"));
    EXPECT_THAT(
        [&] { WorkFile{address.path}; },
        testing::ThrowsMessage<Failure>(testing::HasSubstr(
            ("ファイルを置き換えられません。\n" + damaged + "\n同じ名前のフォルダーがあります。").toStdString())));
    EXPECT_TRUE(QFileInfo{address.path}.size() > 0);

    ASSERT_TRUE(QDir{damaged}.removeRecursively());
    QFile{damaged}.open(QFile::WriteOnly);
    const qint64 size = QFileInfo{address.path}.size();
    {
        const WorkFile opened{address.path};
        EXPECT_EQ(opened.mending(), Mending::emptied);
    }
    EXPECT_FALSE(QFileInfo::exists(address.path));
    EXPECT_EQ(QFileInfo{damaged}.size(), size);
}

TEST_F(LeftByAKilledProgram, IsLeftAloneWhileAnotherProgramHasItOpen) {
    const WorkFile first{address.path};
    ASSERT_EQ(first.mending(), Mending::checked);
    const WorkFile second{address.path};
    EXPECT_EQ(second.mending(), Mending::none);
}

// A watch hears only the connections that it is handed, and of them only a file that was missing.
TEST(MakingWatch, HearsTheFileThatItsConnectionMakesAndEachDefinitionRunInIt) {
    QTemporaryDir folder;
    MakingWatch making;
    QStringList heard;
    making.listen([&](const QString& file, const QString& made) { heard << file + '|' + made; });
    const Address made{.path = folder.filePath("MADE.FDB")};
    {
        Connection work{made, Connection::IfMissing::create, &making};
        ensure_table(work, "LINES", "CNT integer not null primary key, NAME varchar(40)");
        ensure_index(work, "LINES_NAME", "LINES", "NAME");
        Connection unwatched{{.path = folder.filePath("OTHER.FDB")}, Connection::IfMissing::create};
        ensure_table(unwatched, "LINES", "CNT integer not null primary key");
    }
    Connection again{made, Connection::IfMissing::create, &making};
    ensure_table(again, "MORE", "CNT integer not null primary key");
    EXPECT_THAT(heard, testing::ElementsAre("MADE.FDB|", "MADE.FDB|LINES", "MADE.FDB|LINES_NAME"));

    making.listen({});
    Connection quiet{{.path = folder.filePath("QUIET.FDB")}, Connection::IfMissing::create, &making};
    quiet.connect();
    EXPECT_EQ(heard.size(), 3);
}

}  // namespace
}  // namespace db
