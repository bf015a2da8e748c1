#include "scratch_database.h"
#include "support/patience.h"
#include "support/private_server.h"
#include "support/second_process.h"

namespace db {
namespace {

using enum Error::Kind;

constexpr int rows_per_program = 60;

using test::become_an_ordinary_user;
using test::expect_success;
using test::open_to_everyone;
using test::start_again;

QString role_path() {
    return test::role();
}

/// What a program does from its start: the file, the schema, and then its work beside the others.
void start_and_write(const QString& path, int programs) {
    Connection connection{{.path = path}, Connection::IfMissing::create};
    for (int i = 0; i < 5; ++i) {
        ensure_table(connection, QString{"WORK%1"}.arg(i), "CD integer");
        ensure_columns(connection, QString{"WORK%1"}.arg(i), "NOTE varchar(9)");
    }
    ensure_table(connection, "ITEM", "CD integer not null primary key, NAME varchar(5)");
    ensure_index(connection, "ITEM_NAME", "ITEM", "NAME");
    ensure_generator(connection, "ITEM_ID");
    for (int i = 0; i < rows_per_program; ++i) {
        Transaction tx{connection};
        tx.insert("ITEM", {{"CD", tx.next_id("ITEM_ID")}, {"NAME", "1〜2"}});
        tx.commit();
    }
    // Nobody leaves before having seen everybody's rows, so all had the file open together.
    const auto all_are_there = [&] {
        return connection.value("select count(*) from ITEM where NAME = '1～2'") == programs * rows_per_program;
    };
    EXPECT_TRUE(QTest::qWaitFor(all_are_there, test::patience_ms(60'000)));
}

TEST(Embedded, ProgramsOfAnOrdinaryUserStartAndWriteAtOnce) {
    std::array<QProcess, 3> programs;
    if (!role_path().isEmpty()) {
        become_an_ordinary_user();
        return start_and_write(role_path(), programs.size());
    }
    const QTemporaryDir folder;
    open_to_everyone(folder.path());
    for (QProcess& program : programs) start_again(program, folder.filePath("現場/WORK.FDB"));
    for (QProcess& program : programs) expect_success(program);
}

TEST(Embedded, AFileThatAnotherAccountHasOpenIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "Only root can act as two accounts.";
    if (!role_path().isEmpty()) {
        become_an_ordinary_user();
        EXPECT_THAT([] { Connection{{.path = role_path()}}.connect(); }, fails(cannot_connect, "別のアカウント"));
        return;
    }
    const QTemporaryDir folder;
    Connection connection{{.path = folder.filePath("SHARED.FDB")}, Connection::IfMissing::create};
    connection.connect();
    open_to_everyone(folder.path());
    open_to_everyone(connection.address().path);
    QProcess program;
    start_again(program, connection.address().path);
    expect_success(program);
}

/// The pages of the file that the engine keeps in memory for this connection.
int cache_pages(Connection& connection) {
    return connection.value("select MON$PAGE_BUFFERS from MON$DATABASE").integer();
}

TEST(Embedded, AFileKeepsAsManyPagesInMemoryAsItsAddressAsks) {
    const QTemporaryDir folder;
    Connection usual{{.path = folder.filePath("USUAL.FDB")}, Connection::IfMissing::create};
    Connection small{{.path = folder.filePath("SMALL.FDB"), .cache_pages = 100}, Connection::IfMissing::create};
    EXPECT_EQ(cache_pages(usual), 2048);
    EXPECT_EQ(cache_pages(small), 100);
    // Also once the file exists and is opened again.
    Connection again{{.path = folder.filePath("SMALL.FDB"), .cache_pages = 100}};
    EXPECT_EQ(cache_pages(again), 100);
}

class Server : public testing::Test {
protected:
    Server() { ensure_table(connection, "ITEM", "CD smallint, NAME varchar(5)"); }

    test::PrivateServer server;
    Connection connection{server.address("共有.FDB"), Connection::IfMissing::create};
};

TEST_F(Server, AWrongPasswordIsToldWithoutShowingIt) {
    Address address = connection.address();
    address.password = "wrong-secret";
    Connection intruder{address, Connection::IfMissing::create};
    const auto connect = [&] { intruder.connect(); };
    EXPECT_THAT(connect, fails(refused_login, "パスワードが違います"));
    EXPECT_THAT(connect, testing::ThrowsMessage<Error>(testing::Not(testing::HasSubstr("wrong-secret"))));
}

TEST_F(Server, TheNextActionAfterALostConnectionReconnects) {
    add_item(connection, 1, "柱");
    add_item(connection, 3);
    Cursor cursor = connection.open("select * from ITEM order by CD");
    const std::function<void()> actions[] = {
        [&] {
            EXPECT_EQ(codes(connection, "NAME = :NAME", {{"NAME", "柱"}}), "1");
        },
        [&] { add_item(connection, 2); },
        [&] { Transaction{connection}.commit(); },
        [&] { ensure_table(connection, "OTHER", "CD smallint"); },
    };
    for (const auto& action : actions) {
        server.stop();
        server.start();
        action();
    }
    EXPECT_EQ(codes(connection), "1 2 3");
    // Its first row came when it was opened.
    EXPECT_EQ((*cursor.next())["CD"].text(), "1");
    EXPECT_THAT([&] { cursor.next(); }, fails(Error::Kind::lost_connection));
}

TEST_F(Server, AnActionWhileTheServerIsDownSaysSoAndTheNextOneAfterItWorks) {
    EXPECT_EQ(codes(connection), "");
    server.stop();
    // Once the connection has gone, each step that cannot make another has written nothing, and says so.
    const char* undone = "に接続できません。この操作の内容は何も登録されていません。\nサーバーが動いていること";
    EXPECT_THAT([&] { codes(connection); }, fails(Error::Kind::server_unreachable, undone));
    EXPECT_THAT([&] { add_item(connection, 1); }, fails(Error::Kind::server_unreachable, undone));
    // One that never had a connection is only told that it cannot have one, unless it was to write.
    Connection not_yet_attached{connection.address()};
    EXPECT_THAT([&] { codes(not_yet_attached); },
                testing::ThrowsMessage<Error>(testing::Not(testing::HasSubstr("登録されていません"))));
    EXPECT_THAT([&] { add_item(not_yet_attached, 1); }, fails(Error::Kind::server_unreachable, undone));
    // Once its program's start is over, a read is the first step of what the user does, such as a registration.
    not_yet_attached.set_in_use();
    EXPECT_THAT([&] { codes(not_yet_attached); }, fails(Error::Kind::server_unreachable, undone));
    Connection attached_ahead{connection.address()};
    attached_ahead.connect_ahead();
    EXPECT_THAT([&] { add_item(attached_ahead, 1); }, fails(Error::Kind::server_unreachable, undone));
    server.start();
    add_item(connection, 1);
    EXPECT_EQ(codes(connection), "1");
}

// A long read can leave answers due on the connection, which then breaks: the next step is told as any other after a
// lost connection, and with the server back it reconnects. How many rows leave answers due depends on how many go in
// one packet, so reads of many lengths are tried.
TEST_F(Server, AConnectionThatBrokeAfterALongReadIsToldLostAtTheNextStep) {
    const char* undone = "に接続できません。この操作の内容は何も登録されていません。";
    for (int rows = 300; rows <= 1000; rows += 50) {
        SCOPED_TRACE(rows);
        const QString long_read =
            QString{"select first %1 a.RDB$RELATION_ID from RDB$RELATIONS a, RDB$RELATIONS b"}.arg(rows);
        ASSERT_EQ(connection.rows(long_read).size(), rows);
        server.stop();
        EXPECT_THAT([&] { add_item(connection, 1); }, fails(Error::Kind::server_unreachable, undone));
        server.start();
        connection.rows(long_read);
        server.stop();
        server.start();
        add_item(connection, rows);
    }
    EXPECT_EQ(codes(connection, "CD >= 300").count(' '), 14);
}

TEST_F(Server, AnActionThatLostItsConnectionCannotGoOnInANewOne) {
    {
        Transaction tx{connection};
        add_item(connection, 1);
        server.stop();
        server.start();
        // Each says that nothing of the action was registered.
        const char* undone = "接続が切れました。この操作の内容は何も登録されていません。";
        EXPECT_THAT([&] { add_item(connection, 2); }, fails(Error::Kind::lost_connection, undone));
        EXPECT_THAT([&] { add_item(connection, 3); }, fails(Error::Kind::lost_connection, undone));
        EXPECT_THAT([&] { tx.commit(); }, fails(Error::Kind::lost_connection, undone));
    }
    add_item(connection, 4);
    EXPECT_EQ(codes(connection), "4");
}

}  // namespace
}  // namespace db
