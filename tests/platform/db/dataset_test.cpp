#include "platform/db/dataset.h"

#include "platform/db/field_text.h"
#include "platform/system/clock.h"
#include "scratch_database.h"

namespace db {
namespace {

using enum Error::Kind;

class Datasets : public ScratchDatabase {
protected:
    Datasets() {
        ensure_table(connection, "LINE", "CNT integer not null primary key, NAME varchar(5), KIN double precision");
        for (const int number : {3, 1, 2}) {
            connection.run("insert into LINE values (:CNT, :NAME, :CNT * 1000)",
                           {{"CNT", number}, {"NAME", QString{"行%1"}.arg(number)}});
        }
        lines.open_table("LINE");
    }

    QString stored(const QString& sql) {
        QStringList found;
        for (const Row& row : connection.rows(sql)) found << row.at(0).text();
        return found.join(' ');
    }

    static QString shown(const Dataset& dataset, const QString& field) {
        QStringList found;
        for (const Record record : dataset.records()) found << record.display_text(field);
        return found.join(' ');
    }

    Dataset lines{connection};
};

TEST_F(Datasets, StepsClampAndARefusedOneSetsItsFlag) {
    EXPECT_EQ(shown(lines, "CNT"), "1 2 3");
    EXPECT_TRUE(lines.at_begin());
    EXPECT_TRUE(lines.go_to(3));
    EXPECT_FALSE(lines.at_end());
    EXPECT_FALSE(lines.next());
    EXPECT_TRUE(lines.at_end());
    EXPECT_EQ(lines.record_number(), 3);
    EXPECT_FALSE(lines.go_to(-5));
    EXPECT_EQ(lines["CNT"], 1);

    EXPECT_TRUE(lines.locate({{"NAME", "行2"}}));
    EXPECT_FALSE(lines.locate({{"NAME", "行2"}, {"CNT", 3}}));
    EXPECT_EQ(lines.record_number(), 2);

    lines.open("select * from LINE where CNT > 9");
    EXPECT_FALSE(lines.next());
    EXPECT_TRUE(lines.at_begin() && lines.at_end());
    EXPECT_EQ(lines.record_number(), 0);
    EXPECT_EQ(lines["NAME"], null);
    EXPECT_THROW(lines.append(), Error);
}

TEST_F(Datasets, APostKeepsWhatAStatementDidToTheOtherColumns) {
    lines.set("NAME", "新");
    connection.run("update LINE set KIN = 7, NAME = 'x'");
    lines.next();
    EXPECT_EQ(stored("select NAME from LINE order by CNT"), "新 x x");
    EXPECT_EQ(shown(lines, "KIN"), "7 2000 3000");

    lines.set("KIN", "2,000");  // The value that the dataset believes to be stored is written too.
    lines.reload_row();
    EXPECT_EQ(lines["NAME"], "x");
    lines.set("CNT", 8);
    lines.post();
    lines.set("NAME", "八");
    lines.post();
    EXPECT_EQ(stored("select NAME || cast(KIN as integer) from LINE where CNT = 8"), "八2000");
}

TEST_F(Datasets, AFailedPostKeepsTheCursorAndTheChanges) {
    lines.set("CNT", 2);
    EXPECT_THAT([&] { lines.last(); }, fails(duplicate_key));
    EXPECT_EQ(lines.record_number(), 1);
    EXPECT_EQ(lines["CNT"], 2);
    lines.cancel();
    EXPECT_EQ(lines["CNT"], 1);

    lines.set("NAME", "遅い");
    connection.run("delete from LINE where CNT = 1");
    EXPECT_THAT([&] { lines.post(); }, fails(conflict));
    EXPECT_FALSE(connection.in_transaction());

    EXPECT_THROW(lines.open("select * from NOWHERE"), Error);
    EXPECT_EQ(lines["NAME"], "遅い");
}

TEST_F(Datasets, APostJoinsTheOpenTransaction) {
    {
        const Transaction never_committed{connection};
        lines.set("NAME", "仮");
        lines.post();
        EXPECT_EQ(stored("select NAME from LINE where CNT = 1"), "仮");
    }
    EXPECT_EQ(stored("select NAME from LINE where CNT = 1"), "行1");
}

TEST_F(Datasets, EqualRowsOfATableWithoutAKeyAreToldApart) {
    ensure_table(connection, "NOTE", "NAME varchar(5), DONE smallint default 0");
    Dataset notes{connection};
    notes.open_table("NOTE");
    for (int i = 0; i < 3; ++i) {
        notes.append();
        notes.set("NAME", "同");
    }
    notes.append();
    notes.post();
    EXPECT_EQ(shown(notes, "DONE"), "0 0 0 0");

    notes.go_to(2);
    notes.set("DONE", 1);
    notes.first();
    notes.remove();
    EXPECT_EQ(stored("select DONE from NOTE"), "1 0 0");
    EXPECT_EQ(notes.row().values().size(), 2u);
}

TEST_F(Datasets, ANewRowIsKeptOnlyOnceSomethingIsEntered) {
    lines.on_new_row += [&] { lines.set("CNT", 9); };
    lines.go_to(2);
    lines.insert();
    lines.next();
    EXPECT_EQ(shown(lines, "CNT"), "1 2 3");
    EXPECT_EQ(lines["CNT"], 2);

    lines.append();
    lines.previous();
    EXPECT_EQ(lines["CNT"], 3);

    lines.append();
    lines.set("NAME", "新");
    lines.first();
    EXPECT_EQ(stored("select CNT from LINE order by CNT"), "1 2 3 9");
}

TEST_F(Datasets, HandlersMayReloadAndEdit) {
    lines.on_new_row += [&] {
        connection.run("insert into LINE (CNT) select max(CNT) + 1 from LINE");
        lines.reload();
        lines.last();
    };
    lines.before_scroll += [&] {
        lines.reload();
        lines.set("KIN", 5);
    };
    lines.after_scroll += [&] { lines.reload(); };
    lines.after_delete += [&] {
        connection.run("delete from LINE where CNT > 1");
        lines.reload();
    };

    lines.next();
    EXPECT_EQ(shown(lines, "KIN"), "5 2000 3000");
    lines.append();
    EXPECT_EQ(lines.state(), Dataset::State::browse);
    EXPECT_EQ(lines["CNT"], 4);
    lines.remove();
    EXPECT_EQ(lines.record_number(), 1);
    EXPECT_EQ(lines.count(), 1);
}

TEST_F(Datasets, WhatIsSetAfterAPostStaysWithItsRow) {
    lines.after_post += [&] { lines.set("KIN", 1); };
    lines.set("NAME", "新");
    lines.next();
    EXPECT_EQ(shown(lines, "KIN"), "1 2000 3000");
    EXPECT_EQ(stored("select KIN from LINE order by CNT"), "1 2000 3000");
}

TEST_F(Datasets, AHandlerThatStoresTheRowItselfLeavesNothingToWrite) {
    int posts = 0;
    lines.after_post += [&] { ++posts; };
    lines.before_post += [&] {
        connection.run("update LINE set NAME = upper(:NAME), KIN = 5 where CNT = :CNT",
                       {{"NAME", lines["NAME"]}, {"CNT", lines["CNT"]}});
        lines.read_back();
    };
    lines.set("NAME", "ab");
    lines.set("KIN", 9);
    lines.next();
    EXPECT_EQ(stored("select NAME || cast(KIN as integer) from LINE order by CNT"), "AB5 行22000 行33000");
    EXPECT_EQ(shown(lines, "NAME"), "AB 行2 行3");
    EXPECT_EQ(lines.record_number(), 2);
    EXPECT_EQ(posts, 0);
}

TEST_F(Datasets, CalculatedAndLookupFieldsCostNoQueryPerRow) {
    add_item(connection, 1, "木材");
    add_item(connection, 3, "金物");
    lines.calculate("№", [](const Record& line) { return line.number(); });
    lines.calculate("税込", [](const Record& line) { return line["KIN"].number() * 1.1; });
    lines.set_format("税込", "#,###");
    lines.look_up("科目", "CNT", connection, "select CD, NAME from ITEM");
    lines.open_table("LINE", "CNT desc");

    int statements = 0;
    connection.set_observer([&](const QString&) { ++statements; });
    lines.set("KIN", 10);
    EXPECT_EQ(shown(lines, "№"), "1 2 3");
    EXPECT_EQ(shown(lines, "税込"), "11 2,200 1,100");
    EXPECT_EQ(shown(lines, "科目"), "金物  木材");
    EXPECT_EQ(statements, 0);
    connection.set_observer({});
    EXPECT_THROW(lines.set("税込", 1), Error);
}

TEST_F(Datasets, AQueryIsFetchedAsNeededEvenAfterACommit) {
    lines.open(
        "with recursive N as (select 1 I from RDB$DATABASE union all select I + 1 from N where I < 1000)"
        " select I from N");
    EXPECT_LT(lines.fetch_to(1), 1000);
    add_item(connection, 1);
    lines.go_to(700);
    lines.reload();
    EXPECT_EQ(lines["I"], 700);
    lines.last();
    EXPECT_EQ(lines["I"], 1000);
}

TEST_F(Datasets, AQueryReadThroughOnceLetsGoOfTheRowsBehindIt) {
    lines.calculate("倍", [](const Record& line) { return line["I"].integer() * 2; });
    lines.open(
        "with recursive N as (select 1 I from RDB$DATABASE union all select I + 1 from N where I < 300)"
        " select I from N");
    lines.fetch_to(260);
    lines.forget_rows_before(250);
    EXPECT_TRUE(lines.record(249)["I"].is_null());
    EXPECT_TRUE(lines.record(249)["倍"].is_null());
    EXPECT_EQ(lines.record(250)["倍"], 500);
    EXPECT_EQ(lines.fetch_to(0), 260);
    EXPECT_FALSE(lines.is_empty());
    lines.last();
    EXPECT_EQ(lines.record_number(), 300);
    EXPECT_EQ(lines["I"], 300);

    lines.reload();
    EXPECT_EQ(lines.record(1)["I"], 1);
    lines.forget_rows_before(2);  // a table's rows stay, since an edit finds its row by its place
    lines.open_table("LINE");
    lines.forget_rows_before(3);
    EXPECT_EQ(shown(lines, "CNT"), "1 2 3");
}

TEST(FieldText, TypedTextIsCheckedForItsColumn) {
    const sys::FixedClock clock{QDate{2021, 6, 1}};
    const struct {
        Type type;
        QString typed;
        std::optional<Value> value;
    } cases[] = {
        {Type::number, " 1,234.5 ", Value{1234.5}},
        {Type::number, "ー１２．５", Value{-12.5}},
        {Type::number, "12a", {}},
        {Type::number, " ", null},
        {Type::integer, "7", Value{7}},
        {Type::integer, "7.5", {}},
        {Type::date, "3/5", Value{QDate{2021, 3, 5}}},
        {Type::date, "21/2/30", {}},
        {Type::timestamp, "2021/3/5 9:05:00", Value{QDateTime{QDate{2021, 3, 5}, QTime{9, 5}}}},
        {Type::text, "", null},
        {Type::text, "あ〜ん", Value{"あ～ん"}},
        {Type::text, "あいうえ", {}},
        {Type::text, "한", {}},
    };
    for (const auto& [type, typed, value] : cases) {
        SCOPED_TRACE(typed.toStdString());
        const Column column{"A", type, 3};
        if (value) {
            EXPECT_EQ(parse_value(typed, column), *value);
        } else {
            EXPECT_THROW(parse_value(typed, column), Failure);
        }
    }
}

}  // namespace
}  // namespace db
