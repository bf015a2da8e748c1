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

}  // namespace
}  // namespace db
