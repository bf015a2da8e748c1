#include "scratch_database.h"

namespace db {
namespace {

using Schema = ScratchDatabase;

QString shape(Connection& connection, const QString& table) {
    QStringList parts;
    for (const Column& column : columns_of(connection, table)) parts << column.name + QString::number(column.length);
    return parts.join(' ');
}

TEST_F(Schema, AnOlderTableGainsWhatItLacksAndKeepsItsRows) {
    add_item(connection, 1, "柱");
    const QString newer =
        "cd smallint not null, NAME VarChar (8), -- the price, net\n"
        "PRICE numeric(9,2) default 0, NOTE varchar(3) default 'a,b', primary key (CD)";
    EXPECT_FALSE(ensure_table(connection, "item", newer));
    EXPECT_EQ(shape(connection, "ITEM"), "CD0 NAME8 PRICE0 NOTE3");
    EXPECT_FALSE(ensure_columns(connection, "ITEM", "NAME varchar(2)"));
    add_item(connection, 2, "あいうえおかきく");
    EXPECT_EQ(codes(connection), "1 2");
    EXPECT_TRUE(ensure_table(connection, "OTHER", newer));
    EXPECT_FALSE(ensure_columns(connection, "ABSENT", newer));
}

TEST_F(Schema, OneReadOfTheCatalogueServesAStartWithNothingToDo) {
    const auto start = [](Connection& program) {
        return ensure_table(program, "ITEM", "CD smallint") + ensure_columns(program, "ITEM", "NOTE varchar(9)") +
               ensure_generator(program, "item_id") + ensure_index(program, "ITEM_NOTE", "ITEM", "NOTE, CD");
    };
    EXPECT_EQ(start(connection), 3);
    Connection later{address};
    int statements = 0;
    later.set_observer([&](const QString&) { ++statements; });
    EXPECT_EQ(start(later), 0);
    EXPECT_TRUE(has_generator(later, "ITEM_ID"));
    EXPECT_EQ(statements, 1);
}

TEST_F(Schema, WhatAnotherProgramAddedMeanwhileIsSeen) {
    Connection second{address};
    EXPECT_FALSE(has_table(second, "LATE"));
    EXPECT_EQ(codes(second), "");
    ensure_table(connection, "LATE", "CD integer");
    ensure_columns(connection, "ITEM", "NOTE varchar(9)");
    EXPECT_TRUE(has_table(second, "LATE"));
    EXPECT_FALSE(ensure_columns(second, "ITEM", "NOTE varchar(9)"));
    EXPECT_EQ(codes(second, "NOTE is null"), "");
}

TEST_F(Schema, ATableCanGrowWhileAnotherProgramUsesIt) {
    ensure_index(connection, "ITEM_NAME", "ITEM", "NAME");
    Connection second{address};
    add_item(second, 1, "柱");
    EXPECT_EQ(codes(second, "NAME = :NAME", {{"NAME", "柱"}}), "1");
    const Cursor cursor = second.open("select * from ITEM");

    EXPECT_TRUE(ensure_columns(connection, "ITEM", "NAME varchar(8), NOTE varchar(9)"));
    EXPECT_TRUE(ensure_index(connection, "ITEM_NOTE", "ITEM", "NOTE"));
    add_item(connection, 2, "あいうえおかきく");
    add_item(second, 3, "あいうえおかきく");
    EXPECT_EQ(codes(second, "NAME = :NAME", {{"NAME", "あいうえおかきく"}}), "2 3");
}

TEST_F(Schema, ChangesPassCachedStatementsAndOpenCursors) {
    for (const int code : {1, 2}) add_item(connection, code);
    ensure_index(connection, "ITEM_NAME", "ITEM", "NAME");
    EXPECT_FALSE(connection.first("select * from ITEM")->has("NOTE"));
    connection.run("alter table ITEM add NOTE varchar(9)");
    EXPECT_TRUE(connection.first("select * from ITEM")->has("NOTE"));
    EXPECT_EQ(shape(connection, "ITEM"), "CD0 NAME5 NOTE9");

    Cursor cursor = connection.open("select CD from ITEM order by CD");
    cursor.next();
    drop_table(connection, "ITEM");
    EXPECT_EQ(cursor.next()->at(0), 2);
    EXPECT_TRUE(ensure_table(connection, "ITEM", "CD integer, NAME varchar(5)"));
    EXPECT_TRUE(ensure_index(connection, "ITEM_NAME", "ITEM", "NAME"));
    EXPECT_EQ(codes(connection), "");
}

TEST_F(Schema, ATableMadeDuringAnActionIsUsableAtOnceAndLeavesTheActionWhole) {
    {
        Transaction tx{connection};
        add_item(connection, 1);
        EXPECT_THROW(ensure_table(connection, "WORK_LINE", "CD nonsense"), Error);
        EXPECT_TRUE(ensure_table(connection, "WORK_LINE", "CD integer"));
        tx.insert("WORK_LINE", {{"CD", 1}});
    }
    EXPECT_EQ(codes(connection), "");
    EXPECT_EQ(connection.value("select count(*) from WORK_LINE"), 0);
}

TEST_F(Schema, AScriptCanFillTheTablesThatItCreates) {
    run_script(connection, R"(
        -- Units; one a line.
        create table UNIT (NAME varchar(9));
        create index UNIT_NAME on UNIT (NAME);
        insert into UNIT values ('式;--');
        /* That's all; */)");
    EXPECT_TRUE(has_table(connection, "UNIT"));
    EXPECT_EQ(connection.value("select NAME from UNIT"), "式;--");
}

/// The next version of the scratch database: ITEM grows, and a table comes with its first rows.
const QString next_version = R"(
    create generator ITEM_ID;
    create table ITEM (CD smallint not null primary key, NAME varchar(8), PRICE double precision);
    create descending index ITEM_NEWEST on ITEM (CD);
    create table UNIT (NAME varchar(9));
    insert into UNIT values ('式');
    insert into UNIT values ('m');)";

QStringList statements(const std::vector<db::Schema::Step>& steps) {
    QStringList all;
    for (const db::Schema::Step& step : steps) all << step.statement;
    return all;
}

TEST_F(Schema, AnOlderDatabaseIsBroughtUpToTheWholeSchemaWithItsRows) {
    add_item(connection, 1, "柱");
    const db::Schema schema{next_version};
    EXPECT_THAT(statements(schema.missing_steps(connection)),
                testing::ElementsAre("create generator ITEM_ID",
                                     R"(alter table ITEM alter "NAME" type varchar(8), add PRICE double precision)",
                                     "create descending index ITEM_NEWEST on ITEM (CD)",
                                     "create table UNIT (NAME varchar(9))"));

    std::vector<db::Schema::Step> taken;
    schema.bring_up(connection, [&](const db::Schema::Step& step) { taken.push_back(step); });
    ASSERT_EQ(taken.size(), 4U);
    EXPECT_EQ(taken[1].kind, db::Schema::Step::Kind::columns);
    EXPECT_EQ(taken[2].kind, db::Schema::Step::Kind::index);
    EXPECT_EQ(taken[2].name, "ITEM_NEWEST");
    EXPECT_EQ(taken[2].table, "ITEM");
    EXPECT_THAT(schema.missing_steps(connection), testing::IsEmpty());
    EXPECT_EQ(shape(connection, "ITEM"), "CD0 NAME8 PRICE0");
    EXPECT_EQ(codes(connection), "1");
    EXPECT_EQ(connection.value("select list(NAME, ' ') from UNIT"), "式 m");

    // The first rows are a new table's: rows that the office deleted stay deleted.
    connection.run("delete from UNIT");
    schema.bring_up(connection, [&](const db::Schema::Step&) { ADD_FAILURE() << "nothing was missing"; });
    EXPECT_EQ(connection.value("select count(*) from UNIT"), 0);
    EXPECT_THROW(db::Schema{"drop table ITEM;"}, std::invalid_argument);
}

// A stop between a new table and its first rows leaves the table empty and without their mark: the next run gives
// them. Rows from before the mark are the office's, and a table that the office emptied stays empty.
TEST_F(Schema, ATableThatAStopLeftWithoutItsFirstRowsGetsThemAndOneEmptiedStaysEmpty) {
    const db::Schema schema{next_version};
    const auto taken = [&](Connection& program) {
        std::vector<db::Schema::Step::Kind> kinds;
        schema.bring_up(program, [&](const db::Schema::Step& step) { kinds.push_back(step.kind); }, {"UNIT"});
        return kinds;
    };
    ensure_table(connection, "UNIT", "NAME varchar(9)");
    EXPECT_THAT(taken(connection), testing::ElementsAre(db::Schema::Step::Kind::first_rows));
    EXPECT_EQ(connection.value("select list(NAME, ' ') from UNIT"), "式 m");

    connection.run("delete from UNIT");
    {
        Connection later{address};
        EXPECT_THAT(taken(later), testing::IsEmpty());
        EXPECT_EQ(later.value("select count(*) from UNIT"), 0);
    }

    // Rows from before the mark are taken for the first rows, and marked, so that emptying them is kept as well.
    drop_table(connection, "UNIT");
    run_script(connection, "create table UNIT (NAME varchar(9)); insert into UNIT values ('本');");
    EXPECT_THAT(taken(connection), testing::IsEmpty());
    EXPECT_EQ(connection.value("select list(NAME) from UNIT"), "本");
    connection.run("delete from UNIT");
    Connection next{address};
    EXPECT_THAT(taken(next), testing::IsEmpty());
    EXPECT_EQ(next.value("select count(*) from UNIT"), 0);
}

TEST_F(Schema, AnAccountThatDoesNotOwnTheSchemaChangesNothingOfIt) {
    Address visitor = address;
    visitor.owns_schema = false;
    Connection pc{visitor};
    const db::Schema schema{next_version};
    const auto refused = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const Error& error) {
            return error.kind() == Error::Kind::outdated_schema ? error.details() : "another error";
        }
        return QString{"nothing refused"};
    };

    EXPECT_TRUE(refused([&] { require_schema(pc, schema); }).contains("create table UNIT"));
    EXPECT_EQ(refused([&] { ensure_columns(pc, "ITEM", "NOTE varchar(9)"); }), "alter table ITEM add NOTE varchar(9)");
    EXPECT_EQ(refused([&] { ensure_index(pc, "ITEM_NAME", "ITEM", "NAME"); }), "create index ITEM_NAME on ITEM (NAME)");
    EXPECT_FALSE(ensure_table(pc, "ITEM", "CD smallint"));  // nothing to do is no refusal
    EXPECT_EQ(shape(connection, "ITEM"), "CD0 NAME5");

    require_schema(connection, schema);  // the owner brings it up as it goes
    schema.bring_up(connection);
    EXPECT_EQ(refused([&] { require_schema(pc, schema); }), "nothing refused");
}

}  // namespace
}  // namespace db
