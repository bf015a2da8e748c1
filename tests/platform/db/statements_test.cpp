#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cerrno>

#include "platform/db/engine.h"
#include "platform/db/status.h"
#include "platform/system/paths.h"
#include "scratch_database.h"
#include "support/read_only_folder.h"
#include "support/second_process.h"

namespace db {
namespace {

using enum Error::Kind;
using Statements = ScratchDatabase;
using Transactions = ScratchDatabase;

TEST(Address, TellsAServerFromADrive) {
    const struct {
        QString location, server, path;
    } cases[] = {
        {R"(office:c:\data\HOLVENTA.FDB)", "office", R"(c:\data\HOLVENTA.FDB)"},
        {" 192.168.0.2/3051:/srv/a.fdb ", "192.168.0.2/3051", "/srv/a.fdb"},
        {R"(\\office\d:\a.fdb)", "office", R"(d:\a.fdb)"},
        {R"(c:\data\a.fdb)", "", sys::resolve(R"(c:\data\a.fdb)")},
        {R"(..\HOLVENTA.FDB)", "", sys::resolve(R"(..\HOLVENTA.FDB)")},
        {"/srv/10:30/a.fdb", "", "/srv/10:30/a.fdb"},
    };
    for (const auto& [location, server, path] : cases) {
        const Address address = Address::parse(location, {}, {});
        EXPECT_EQ(address.server, server);
        EXPECT_EQ(address.path, path);
    }
}

// Attached on a thread of its own while the caller goes on: the first use waits for it, and meets its failure.
TEST_F(Statements, AnAttachmentMadeAheadServesOrFailsAtTheFirstUse) {
    add_item(connection, 1);
    Connection ahead{address};
    ahead.connect_ahead();
    EXPECT_EQ(codes(ahead), "1");

    Connection missing{{.path = folder.filePath("無い.FDB")}};
    missing.connect_ahead();
    const auto read = [&] { missing.rows("select 1 from RDB$DATABASE"); };
    EXPECT_THAT(read, fails(no_database, "無い.FDB"));
    EXPECT_THAT(read, fails(no_database, "無い.FDB"));
}

TEST_F(Statements, AMissingFileIsCreatedOnlyOnRequest) {
    Connection missing{{.path = folder.filePath("無い.FDB")}};
    EXPECT_THAT([&] { missing.connect(); }, fails(no_database, "無い.FDB"));
    EXPECT_FALSE(QFile::exists(missing.address().path));
}

// The database is named as the program knows it, not by the file that it is made in first, with why in the user's
// words.
TEST_F(Statements, ADatabaseThatCannotBeMadeIsNamedWithWhy) {
    const QString path = folder.filePath("NEW.FDB");
    const test::ReadOnlyFolder read_only{folder.path()};
    ASSERT_TRUE(read_only.works());
    // Also where the program makes it under a name of its own until it is whole.
    for (const Address& address : {Address{.path = path}, Address{.path = path + ".new", .known_as = path}}) {
        Connection missing{address, Connection::IfMissing::create};
        EXPECT_THAT([&] { missing.connect(); },
                    fails(cannot_connect,
                          qPrintable("データベース " + path + " を作成できません。\n読み取り専用のフォルダーです。")));
        EXPECT_FALSE(QFile::exists(address.path));
    }
}

// A registration that meets a full disk says so, names the database, and leaves nothing of itself. The database lies
// on a small disk of its own, which a second process mounts where nothing outside it sees.
TEST(FullDisk, ARegistrationThatDoesNotFitSaysSoAndLeavesNothing) {
    if (const QString path = test::role(); !path.isEmpty()) {
        Connection connection{{.path = path}, Connection::IfMissing::create};
        connection.run("create table ITEM (CD integer, NAME varchar(2000))");
        // One that a program makes under a name of its own until it is whole is named as the user knows it.
        const QString site = QFileInfo{path}.dir().filePath("SITE.FDB");
        Connection unfinished{{.path = site + ".new", .known_as = site}, Connection::IfMissing::create};
        unfinished.run("create table ITEM (CD integer, NAME varchar(2000))");
        // What else fills the disk, which is taken away afterwards to see what stayed.
        const QString filler = path + ".filler";
        {
            QFile file{filler};
            ASSERT_TRUE(file.open(QFile::WriteOnly));
            ASSERT_EQ(file.write(QByteArray(4 << 20, 'f')), 4 << 20);
        }
        const auto register_too_much = [&](Connection& connection) {
            Transaction tx{connection};
            // Of no pattern, so that the engine cannot pack it small.
            QRandomGenerator random{1};
            QString name(2000, ' ');
            for (int code = 1; code <= 20'000; ++code) {
                for (QChar& letter : name) letter = QChar{'a' + static_cast<char>(random.bounded(26))};
                tx.run("insert into ITEM (CD, NAME) values (:CD, :NAME)", {{"CD", code}, {"NAME", name}});
            }
            tx.commit();
        };
        for (const auto& [registering, named] : {std::pair{&connection, path}, std::pair{&unfinished, site}}) {
            SCOPED_TRACE(named.toStdString());
            try {
                register_too_much(*registering);
                ADD_FAILURE() << "registered onto a full disk";
            } catch (const Error& error) {
                EXPECT_EQ(error.kind(), other);
                EXPECT_THAT(
                    error.message().toStdString(),
                    testing::StartsWith(qPrintable("データベース " + named +
                                                   " に書き込めません。\nデータベースのあるディスクに空きがありま"
                                                   "せん。\nこの操作の内容は登録されていません。")));
                EXPECT_THAT(error.details().toStdString(), testing::Not(testing::HasSubstr(".new")));
            }
        }
        // Nor can a work database be made there, which is named as the program knows it.
        const QString work = QFileInfo{path}.dir().filePath("SOVAN.fdb");
        Connection missing{{.path = work}, Connection::IfMissing::create};
        EXPECT_THAT([&] { missing.connect(); },
                    fails(cannot_connect,
                          qPrintable("データベース " + work + " を作成できません。\nディスクに空きがありません。")));
        EXPECT_FALSE(QFile::exists(work));
        EXPECT_FALSE(QFile::exists(work + ".new")) << "what was made of it takes the room that the next try needs";

        QFile::remove(filler);
        EXPECT_EQ(connection.value("select count(*) from ITEM").integer(), 0);
        return;
    }
    if (geteuid() != 0) GTEST_SKIP() << "only root may mount a disk of its own";
    const QTemporaryDir folder;
    QProcess registering;
    test::start_again(registering, folder.filePath("FULL.FDB"),
                      {"/usr/bin/unshare", "--mount", "--propagation", "private", "/bin/sh", "-c",
                       R"(/usr/bin/mount -t tmpfs -o size=8m holventa "$0" && exec "$@")", folder.path()});
    test::expect_success(registering);
}

// The engine's folder is made at the first connection of the day, in the folder for temporary files: one that has no
// room for it says so. A second process mounts a small disk over this account's folder there, where nothing outside
// it sees: over the whole of /tmp it would hide the program itself, where the project lies under /tmp.
TEST(FullDisk, AnEngineFolderWithoutRoomSaysWhy) {
    if (!test::role().isEmpty()) {
        Connection connection{{.path = test::role()}, Connection::IfMissing::create};
        EXPECT_THAT([&] { connection.connect(); },
                    testing::Throws<Error>(testing::Property(
                        &Error::what, testing::MatchesRegex("データベースの作業フォルダー /tmp/holventa-engine-[0-9]+/"
                                                            ".* を使用できません。\nディスクに空きがありません。"))));
        return;
    }
    if (geteuid() != 0) GTEST_SKIP() << "only root may mount a disk of its own";
    const QTemporaryDir folder;
    // The account's folder, with none of the engine in it on the disk mounted over it.
    const QString account_folder = QFileInfo{engine_folder()}.path();
    QProcess connecting;
    // Less than the character sets that the folder holds, and open to this account alone, as the engine asks.
    test::start_again(connecting, folder.filePath("NEW.FDB"),
                      {"/usr/bin/unshare", "--mount", "--propagation", "private", "/bin/sh", "-c",
                       R"(/usr/bin/mount -t tmpfs -o size=512k,mode=0700 holventa "$0" && exec "$@")", account_folder});
    test::expect_success(connecting);
}

/// The engine's status of a write to /srv/db/HOLVENTA.FDB that failed, for this reason of the system's.
Error failed_write(ISC_STATUS kind, ISC_STATUS reason) {
    Status status;
    const ISC_STATUS said[] = {isc_arg_gds,    isc_io_error,
                               isc_arg_string, reinterpret_cast<ISC_STATUS>("write"),
                               isc_arg_string, reinterpret_cast<ISC_STATUS>("/srv/db/HOLVENTA.FDB"),
                               isc_arg_gds,    isc_io_write_err,
                               kind,           reason,
                               isc_arg_end};
    std::ranges::copy(said, static_cast<ISC_STATUS*>(status));
    return status.error();
}

// As the engine says that the disk of a database is full: an engine of this PC by the system's number, a server
// by the system's words.
TEST(Status, ADatabaseOnAFullDiskSaysSoAndThatNothingWasRegistered) {
    const std::pair<ISC_STATUS, ISC_STATUS> reasons[] = {
        {isc_arg_unix, ENOSPC},
        {isc_arg_interpreted, reinterpret_cast<ISC_STATUS>("No space left on device")},
    };
    for (const auto& [kind, reason] : reasons) {
        const Error error = failed_write(kind, reason);
        EXPECT_EQ(
            error.message(),
            "データベース /srv/db/HOLVENTA.FDB に書き込めません。\nデータベースのあるディスクに空きがありません。\n"
            "この操作の内容は登録されていません。ディスクに空きを作ってから、もう一度操作してください。")
            << kind;
        // The engine's words for whoever helps, with the system's reason in the user's.
        EXPECT_THAT(error.details().toStdString(), testing::AllOf(testing::HasSubstr("HOLVENTA.FDB"),
                                                                  testing::HasSubstr("ディスクに空きがありません。"),
                                                                  testing::Not(testing::HasSubstr("No space"))))
            << kind;
    }
}

// As the engine says that the disk of a database takes no more of the file, or has failed.
TEST(Status, ADatabaseOnADiskThatTakesNoMoreSaysWhyAndThatNothingWasRegistered) {
    const struct {
        int error;
        QString why;
    } cases[] = {
        {EFBIG, "ディスクの空きが足りないか、ファイルが大きすぎます。"},
        {EROFS, "読み取り専用のフォルダーです。"},
        {EIO, "ディスクの読み書きに失敗しました。"},
    };
    for (const auto& [system_error, why] : cases) {
        EXPECT_EQ(
            failed_write(isc_arg_unix, system_error).message(),
            "データベース /srv/db/HOLVENTA.FDB に書き込めません。\n" + why + "\nこの操作の内容は登録されていません。");
    }
}

TEST_F(Statements, ColumnsGoByNameInAnyCase) {
    add_item(connection, 7, "柱");
    const Row row = connection.first(R"(select CD, NAME as "名称", 0 as CD from ITEM)").value();
    EXPECT_EQ(row["cd"], 7);
    EXPECT_EQ(row[QString{"Cd"}], 7);
    EXPECT_EQ(row["名称"], "柱");
    EXPECT_THAT([&] { row["NAME"]; }, fails(other, "NAME"));
    EXPECT_EQ(Row{}["CD"], null);
}

TEST_F(Statements, ParametersGoByNameOutsideQuotesAndComments) {
    add_item(connection, 1, "a'b:C");
    add_item(connection, 2);
    EXPECT_EQ(codes(connection, "(CD = :n or CD = :N + 1)", {{"N", 9}, {"n", 1}, {"UNUSED", "한"}}), "1 2");
    EXPECT_EQ(codes(connection, "NAME = 'a''b:C' /* it's :D */ and -- :E '\n CD = :CD", {{"CD", 1}}), "1");
    EXPECT_EQ(codes(connection, "(:CD is null or CD = :CD)", {{"CD", 2}}), "2");
    EXPECT_EQ(codes(connection, "(:CD is null or CD = :CD)"), "1 2");

    const QString block = R"(
        execute block (FIRST_CD integer = :CD) returns (ADDED integer) as begin
            ADDED = FIRST_CD;
            while (ADDED < FIRST_CD + 2) do begin
                insert into ITEM (CD) values (:ADDED);
                suspend;
                ADDED = ADDED + 1;
            end
        end)";
    EXPECT_EQ(connection.rows(block, {{"CD", 10}}).size(), 2);
    connection.run(block, {{"CD", 20}});
    EXPECT_EQ(codes(connection), "1 2 10 11 20 21");
}

TEST_F(Statements, AWriteThatReturnsARowIsCommitted) {
    EXPECT_EQ(connection.value("insert into ITEM (CD) values (:CD + 1) returning CD", {{"CD", 4}}), 5);
    EXPECT_FALSE(connection.first("update ITEM set NAME = 'x' where CD = 6 returning CD"));
    Connection second{address};
    EXPECT_EQ(codes(second), "5");
}

TEST_F(Statements, AReadMaySearchABlobAndDrawFromAGenerator) {
    ensure_columns(connection, "ITEM", "MEMO blob sub_type text");
    ensure_generator(connection, "ITEM_ID");
    connection.run("insert into ITEM (CD, MEMO) values (1, :MEMO)", {{"MEMO", "南向きの土地"}});
    EXPECT_EQ(codes(connection, "MEMO containing :WORD", {{"WORD", "土地"}}), "1");
    EXPECT_EQ(codes(connection, "MEMO like :WORD", {{"WORD", "北%"}}), "");
    EXPECT_EQ(connection.value("select gen_id(ITEM_ID, 1) from RDB$DATABASE"), 1);
}

TEST_F(Statements, CursorsOnOneStatementAreIndependentAndOutliveCommits) {
    for (const int code : {1, 2, 3}) add_item(connection, code);
    const QString sql = "select CD from ITEM where CD >= :CD order by CD";
    Cursor outer = connection.open(sql, {{"CD", 1}});
    EXPECT_EQ(outer.next()->at(0), 1);
    Cursor inner = connection.open(sql, {{"CD", 3}});
    EXPECT_EQ(connection.value(sql, {{"CD", 2}}), 2);
    connection.run("update ITEM set NAME = 'x'");
    EXPECT_EQ(outer.next()->at(0), 2);
    EXPECT_EQ(inner.next()->at(0), 3);
    EXPECT_FALSE(inner.next());
    EXPECT_FALSE(inner.next());
    EXPECT_EQ(outer.next()->at(0), 3);
}

TEST_F(Transactions, NestAsSavepointsAndOnlyTheOutermostCommitCounts) {
    Connection second{address};
    for (const bool commit : {false, true}) {
        Transaction tx{connection};
        add_item(connection, 1);
        {
            Transaction abandoned{connection};
            add_item(connection, 2);
        }
        EXPECT_THROW(add_item(connection, 1), Error);
        add_item(connection, 3);
        EXPECT_EQ(codes(connection), "1 3");
        EXPECT_EQ(codes(second), "");
        if (commit) tx.commit();
    }
    EXPECT_EQ(codes(second), "1 3");
}

TEST_F(Transactions, WithoutTheUndoLogARollbackStillUndoesEveryWrite) {
    for (int code = 1; code <= 3; ++code) add_item(connection, code, "old");
    Connection second{address};
    for (const bool commit : {false, true}) {
        EXPECT_EQ(codes(second, "NAME = 'old'"), "1 2 3");
        Transaction tx{connection, Transaction::UndoLog::none};
        connection.run("update ITEM set CD = CD + 10, NAME = 'new'");
        connection.run("delete from ITEM where CD = 12");
        {
            Transaction abandoned{connection};
            connection.run("update ITEM set NAME = 'gone'");
            add_item(connection, 4);
        }
        EXPECT_THROW(connection.run("update ITEM set CD = 11"), Error);
        add_item(connection, 5, "new");
        EXPECT_EQ(codes(connection, "NAME = 'new'"), "5 11 13");
        if (commit) tx.commit();
    }
    EXPECT_EQ(codes(second, "NAME = 'new'"), "5 11 13");
    EXPECT_EQ(codes(second), "5 11 13");
}

TEST_F(Transactions, AFailedCommitWritesNothing) {
    connection.set_observer([](const QString& sql) {
        if (sql == "commit") throw Error{other, "disk full"};
    });
    EXPECT_THROW(add_item(connection, 1), Error);
    EXPECT_FALSE(connection.in_transaction());
    EXPECT_EQ(codes(connection), "");
}

TEST_F(Transactions, WriteRowsByKey) {
    ensure_generator(connection, "ITEM_ID");
    Transaction tx{connection};
    tx.insert("ITEM", {{"CD", tx.next_id("ITEM_ID")}});
    tx.update_or_insert("ITEM", {{"NAME", "old"}}, {{"CD", tx.next_id("ITEM_ID")}});
    tx.update_or_insert("ITEM", {{"NAME", "new"}}, {{"CD", 2}});
    EXPECT_EQ(tx.update("ITEM", {{"NAME", "twice"}, {"NAME", "new"}}, {{"CD", 2}}), 1);  // the last counts
    EXPECT_EQ(tx.update("ITEM", {{"CD", 5}}, {{"CD", 1}, {"NAME", null}}), 1);
    tx.commit();
    EXPECT_EQ(codes(connection), "2 5");
    EXPECT_EQ(codes(connection, "NAME = 'new'"), "2");
}

TEST_F(Transactions, ARowThatAnotherIsChangingIsAConflictAfterAWait) {
    add_item(connection, 1, "old");
    Connection second{address};
    Transaction tx{connection};
    tx.run("update ITEM set NAME = 'mine'");
    EXPECT_EQ(second.value("select NAME from ITEM"), "old");
    EXPECT_THAT([&] { second.run("update ITEM set NAME = 'yours'"); }, fails(conflict));
    tx.commit();
    EXPECT_EQ(second.run("update ITEM set NAME = 'yours'"), 1);
}

TEST_F(Transactions, AnOpenCursorKeepsNoOldVersionsAlive) {
    add_item(connection, 1);
    Connection reader{address};
    const Cursor cursor = reader.open("select * from ITEM");
    for (int i = 0; i < 30; ++i) connection.run("update ITEM set NAME = :I", {{"I", i}});
    Transaction tx{connection};
    EXPECT_LT(connection.value("select MON$NEXT_TRANSACTION - MON$OLDEST_ACTIVE from MON$DATABASE").integer(), 5);
}

}  // namespace
}  // namespace db
