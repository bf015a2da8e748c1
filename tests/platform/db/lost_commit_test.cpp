#include "platform/db/rows_version.h"
#include "scratch_database.h"
#include "support/private_server.h"

namespace db {
namespace {

using enum Error::Kind;
using Afterwards = test::Relay::Afterwards;

const char* const not_yet_known = "登録されたかどうか、まだ確かめられません。";
const char* const taken = "この品目は他のパソコンで登録されています。";

/// A PC whose server is reached through a relay that can lose the answer to a commit.
class LostAnswer : public testing::Test {
protected:
    LostAnswer() {
        ensure_table(pc, "ITEM", "CD smallint not null primary key, NAME varchar(5)");
        ensure_generator(pc, "ITEM_ID");
    }

    static RowSet item(const Value& code) { return {"ITEM", "CD = :CD", {{"CD", code}}}; }

    /// A new item: its number, or the one of this PC's own registration that turned out stored.
    int register_new(const QString& name) {
        if (const auto own = own_new_record(pc, "ITEM")) return own->integer();
        Transaction tx{pc};
        const int code = tx.next_id("ITEM_ID");
        tx.insert("ITEM", {{"CD", code}, {"NAME", name}});
        const RowSet rows = item(code);
        tx.commit({&rows, 1}, code);
        return code;
    }

    /// Renames an item that was called up at `read`, and returns its new version.
    Value rename(int code, const Value& read, const QString& name) {
        const RowSet rows = item(code);
        Transaction tx{pc};
        expect_version(pc, {&rows, 1}, read, taken);
        tx.update("ITEM", {{"NAME", name}}, {{"CD", code}});
        return tx.commit({&rows, 1});
    }

    Value version(int code) {
        const RowSet rows = item(code);
        return version_of(pc, {&rows, 1});
    }

    QString items() {
        Connection past_the_relay{server.direct_address("共有.FDB")};
        QStringList found;
        for (const Row& row : past_the_relay.rows("select CD, NAME from ITEM order by CD"))
            found << row["CD"].text() + row["NAME"].text();
        return found.join(' ');
    }

    test::PrivateServer server{test::PrivateServer::Route::relayed};
    test::Relay& relay = server.relay();
    Connection pc{server.address("共有.FDB"), Connection::IfMissing::create};
};

TEST_F(LostAnswer, ARegistrationThatTheServerStoredIsRegisteredOnceTheConnectionIsBack) {
    relay.lose_next_commit_answer();
    const int code = register_new("柱");
    EXPECT_TRUE(relay.has_lost_an_answer());
    EXPECT_EQ(items(), QString{"%1柱"}.arg(code));

    // The version that the lost commit left is the one that the next registration finds.
    const Value read = version(code);
    relay.lose_next_commit_answer();
    const Value renamed = rename(code, read, "梁");
    EXPECT_TRUE(relay.has_lost_an_answer());
    EXPECT_EQ(renamed, version(code));
    const Value renamed_again = rename(code, renamed, "桁");
    EXPECT_EQ(renamed_again, version(code));
    EXPECT_EQ(items(), QString{"%1桁"}.arg(code));
}

TEST_F(LostAnswer, WhileTheServerCannotBeReachedNothingSaysThatNothingWasRegistered) {
    relay.lose_next_commit_answer(Afterwards::down);
    EXPECT_THAT([&] { register_new("柱"); }, fails(unsettled, not_yet_known));
    EXPECT_THAT([&] { items(); }, testing::Not(testing::Throws<Error>()));
    EXPECT_THAT([&] { register_new("柱"); }, fails(unsettled, not_yet_known));
    EXPECT_THAT([&] { pc.value("select count(*) from ITEM"); }, fails(unsettled, not_yet_known));
    relay.come_back();
    // Done again, it takes the number of its own registration, rather than store the item twice.
    const int code = register_new("柱");
    EXPECT_EQ(items(), QString{"%1柱"}.arg(code));

    const Value read = version(code);
    relay.lose_next_commit_answer(Afterwards::down);
    EXPECT_THAT([&] { rename(code, read, "梁"); }, fails(unsettled, not_yet_known));
    relay.come_back();
    // The rows are as its own registration left them: no other PC's, whatever the version read before.
    const Value renamed = rename(code, read, "梁");
    EXPECT_EQ(items(), QString{"%1梁"}.arg(code));
    // Settled by that registration: another one from the old version is another PC's again.
    EXPECT_THAT([&] { rename(code, read, "桁"); }, fails(conflict, taken));
    rename(code, renamed, "桁");
    EXPECT_EQ(items(), QString{"%1桁"}.arg(code));
}

TEST_F(LostAnswer, ACommitThatTheServerDidNotStoreSaysThatNothingWasRegistered) {
    add_item(pc, 1, "柱");
    const Value read = version(1);
    // The server restarts as the commit is sent, and takes the transaction with it.
    pc.set_observer([&](const QString& sql) {
        if (sql != "commit") return;
        server.stop();
        server.start();
    });
    EXPECT_THAT([&] { rename(1, read, "梁"); }, fails(lost_connection, "この操作の内容は何も登録されていません。"));
    pc.set_observer({});
    EXPECT_EQ(items(), "1柱");
    rename(1, read, "梁");
    EXPECT_EQ(items(), "1梁");
}

TEST_F(LostAnswer, ARegistrationInsideAnActionTellsForTheWholeAction) {
    add_item(pc, 1, "柱");
    const Value read = version(1);
    relay.lose_next_commit_answer(Afterwards::down);
    EXPECT_THAT(
        [&] {
            Transaction action{pc};
            rename(1, read, "梁");
            add_item(pc, 2, "桁");
            action.commit();
        },
        fails(unsettled, not_yet_known));
    relay.come_back();
    EXPECT_EQ(items(), "1梁 2桁");
    rename(1, read, "梁");
}

TEST_F(LostAnswer, AnotherPcsChangeAfterTheLostAnswerIsStillAnotherPcs) {
    add_item(pc, 1, "柱");
    const Value read = version(1);
    relay.lose_next_commit_answer(Afterwards::down);
    EXPECT_THAT([&] { rename(1, read, "梁"); }, fails(unsettled, not_yet_known));
    Connection{server.direct_address("共有.FDB")}.run("update ITEM set NAME = '桁' where CD = 1");
    relay.come_back();
    EXPECT_THAT([&] { rename(1, read, "梁"); }, fails(conflict, taken));
    EXPECT_EQ(items(), "1桁");
}

// Rows that a step of the action names and the action then writes again tell by what the whole action leaves.
TEST_F(LostAnswer, RowsNamedInsideAnActionAndWrittenAgainTellByWhatTheActionLeaves) {
    add_item(pc, 1, "柱");
    const RowSet all{"ITEM", "CD > 0", {}};
    const auto replace_all = [&] {
        Transaction action{pc};
        {
            Transaction emptying{pc};
            emptying.run("delete from ITEM");
            emptying.commit({&all, 1});
        }
        add_item(pc, 1, "梁");
        add_item(pc, 2, "桁");
        action.commit({&all, 1});
    };
    relay.lose_next_commit_answer();
    EXPECT_NO_THROW(replace_all());
    EXPECT_TRUE(relay.has_lost_an_answer());
    EXPECT_EQ(items(), "1梁 2桁");
}

TEST_F(LostAnswer, ACommitThatNamesNoRowsCannotTell) {
    relay.lose_next_commit_answer();
    EXPECT_THAT([&] { add_item(pc, 1, "柱"); }, fails(unsettled, not_yet_known));
    EXPECT_EQ(items(), "1柱");
}

TEST_F(LostAnswer, OnceTheServerIsReachedAgainALaterOutageIsToldAsAnyOther) {
    relay.lose_next_commit_answer(Afterwards::down);
    EXPECT_THAT([&] { register_new("柱"); }, fails(unsettled, not_yet_known));
    relay.come_back();
    EXPECT_EQ(codes(pc), "1");
    server.stop();
    EXPECT_THAT([&] { codes(pc); }, fails(server_unreachable, "この操作の内容は何も登録されていません。"));
    server.start();
}

}  // namespace
}  // namespace db
