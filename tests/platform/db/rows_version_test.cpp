#include "platform/db/rows_version.h"

#include "scratch_database.h"

namespace db {
namespace {

const QString taken = "この一覧は他のパソコンで登録されています。";

/// Two PCs on one list: each calls it up, then registers it whole as the last of them saw it.
class TwoPcs : public ScratchDatabase {
protected:
    TwoPcs() {
        add_item(connection, 1, "一");
        add_item(connection, 2, "二");
    }

    /// Replaces the list by `codes` unless another PC has registered it since `read`; returns the new version.
    Value register_list(Connection& pc, const Value& read, std::initializer_list<int> codes) {
        Transaction tx{pc};
        expect_version(pc, list, read, taken);
        tx.run("delete from ITEM");
        for (int code : codes) tx.insert("ITEM", {{"CD", code}});
        const Value registered = version_of(pc, list);
        tx.commit();
        return registered;
    }

    const RowSet list[1] = {{"ITEM", "CD < :LIMIT", {{"LIMIT", 100}}}};
    Connection second{address};
};

TEST_F(TwoPcs, TheLaterRegistrationIsRefusedAndTheEarlierKeptWhole) {
    const Value a = version_of(connection, list);
    const Value b = version_of(second, list);
    EXPECT_EQ(a, b);
    const Value a_again = register_list(connection, a, {1, 2, 3});
    EXPECT_NE(a_again, a);
    EXPECT_THAT([&] { register_list(second, b, {1}); }, fails(Error::Kind::conflict, "他のパソコンで登録されています"));
    EXPECT_EQ(codes(connection), "1 2 3");
    // Each goes on from what it registered or called up again.
    register_list(connection, a_again, {4});
    register_list(second, version_of(second, list), {5, 6});
    EXPECT_EQ(codes(connection), "5 6");
}

TEST_F(TwoPcs, EveryKindOfChangeToTheRowsChangesTheirVersion) {
    const std::pair<const char*, const char*> changes[] = {
        {"update ITEM set NAME = 'x' where CD = 1", "a row changed"},
        {"delete from ITEM where CD = 1", "a row gone, whichever"},
        {"insert into ITEM (CD) values (50)", "a row added"},
    };
    for (const auto& [change, what] : changes) {
        const Value before = version_of(connection, list);
        second.run(change);
        EXPECT_NE(version_of(connection, list), before) << what;
    }
    // Rows the registration does not replace are no conflict.
    const Value before = version_of(connection, list);
    add_item(second, 200);
    EXPECT_EQ(version_of(connection, list), before);
    // Nor is an empty list that stays empty.
    const RowSet none[] = {{"ITEM", "CD > :FROM", {{"FROM", 500}}}};
    EXPECT_EQ(version_of(connection, none), version_of(second, none));
}

}  // namespace
}  // namespace db
