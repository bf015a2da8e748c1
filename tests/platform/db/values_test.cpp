#include <ctime>

#include "platform/db/field_text.h"
#include "platform/text/cp932.h"
#include "scratch_database.h"

namespace db {
namespace {

using enum Error::Kind;
using Storing = ScratchDatabase;

const QDate day{2021, 3, 5};
const QDateTime afternoon{day, QTime{14, 7, 9}, Qt::UTC};

TEST(Value, ReadsAsAnyKind) {
    EXPECT_EQ(Value{-2.5}.integer(), -3);
    EXPECT_EQ(Value{0.1 + 0.2}.text(), "0.3");
    EXPECT_EQ(Value{"12.5"}.number(), 12.5);
    EXPECT_EQ(Value{"12円"}.integer(), 0);
    EXPECT_EQ(Value{day}.text(), "2021/03/05");
    EXPECT_EQ(Value{Value{afternoon}.text()}.date_time(), afternoon);
    EXPECT_EQ(Value{Value{afternoon}.number()}.date_time(), afternoon);
    EXPECT_EQ(Value{day}.integer(), 44260);
    EXPECT_EQ(Value{2}, Value{2.0});
    EXPECT_NE(Value{""}, null);
    EXPECT_NE(Value{0}, null);
    EXPECT_EQ(Value{QDate{}}, null);
}

// Summer time skipped the first hour of 7 May 1950 in Japan; what was stored shows as it was, wherever the PC is.
TEST(Value, AMomentIsFormattedAsStoredInAnyZone) {
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    EXPECT_EQ(format_value(Value{QDateTime{{1950, 5, 7}, QTime{0, 30}, Qt::UTC}}, "yyyy/mm/dd hh:nn"),
              "1950/05/07 00:30");
    EXPECT_EQ(format_value(Value{QDate{1950, 5, 7}}, "yyyy/mm/dd hh:nn"), "1950/05/07 00:00");
    EXPECT_EQ(format_value(Value{afternoon}, "m月d日 hh:nn"), "3月5日 14:07");
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
    tzset();
}

TEST_F(Storing, AValueComesBackInTheTypeOfItsColumn) {
    const QString long_text = QString{"長い文\r\n"}.repeated(20'000);
    const QByteArray picture = QByteArray{"\xFF\xD8\x00\x81", 4}.repeated(50'000);
    const struct {
        const char* type;
        Value given, read;
    } cases[] = {
        {"varchar(5)", "", ""},
        {"varchar(5)", null, null},
        {"varchar(5)", "表ｶﾞ① ", "表ｶﾞ① "},
        {"varchar(9)", "1〜2−3", "1～2－3"},
        {"varchar(5)", 12.5, "12.5"},
        {"varchar(10)", day, "2021/03/05"},
        {"char(5)", "あ　", "あ　"},
        {"smallint", " -12 ", -12},
        {"smallint", "", null},
        {"integer", 2.5, 3},
        {"bigint", 9'007'199'254'740'993, 9'007'199'254'740'993},
        {"numeric(4,1)", 7, 7},
        {"numeric(9,2)", 1.1, 1.1},
        {"numeric(18,4)", "-1234.56785", -1234.5679},
        {"float", 0.1, 0.1},
        {"double precision", 1 / 3.0, 1 / 3.0},
        {"boolean", true, 1},
        {"boolean", 0, 0},
        {"date", afternoon, day},
        {"date", "2021/3/5", day},
        {"date", 44260, day},
        {"date", 0, null},
        {"timestamp", afternoon.addMSecs(120), afternoon.addMSecs(120)},
        {"timestamp", "2021/03/05 14:07:09", afternoon},
        {"time", "14:07", QDateTime{QDate{1899, 12, 30}, QTime{14, 7}}},
        {"blob sub_type text", long_text, long_text},
        {"blob sub_type text", "", ""},
        {"blob", picture, picture},
    };
    QStringList definition;
    Values given;
    for (const auto& sample : cases) {
        given.push_back({QString{"C%1"}.arg(given.size()), sample.given});
        definition << given.back().name + ' ' + sample.type;
    }
    ensure_table(connection, "SAMPLE", definition.join(", "));
    Transaction tx{connection};
    tx.insert("SAMPLE", given);
    tx.commit();

    const Row row = connection.first("select * from SAMPLE").value();
    const std::vector<Column> catalogued = columns_of(connection, "SAMPLE");
    for (int i = 0; i < std::ssize(cases); ++i) {
        SCOPED_TRACE(definition[i].toStdString());
        EXPECT_EQ(row.at(i), cases[i].read);
        EXPECT_EQ(row.columns().all()[i].type, catalogued[i].type);
        EXPECT_EQ(row.columns().all()[i].length, catalogued[i].length);
    }
}

TEST_F(Storing, EveryCharacterOfTheCodePageSurvives) {
    QString all;
    for (char16_t code = 1; code < 0xFFFF; ++code) {
        if (text::is_encodable(QStringView{&code, 1})) all += QChar{code};
    }
    ensure_table(connection, "SAMPLE", "LETTERS varchar(10000)");
    connection.run("insert into SAMPLE values (:ALL)", {{"ALL", all}});
    EXPECT_TRUE(connection.value("select LETTERS from SAMPLE where LETTERS containing '髙'").text() == text::fold(all));
}

TEST_F(Storing, AValueThatDoesNotFitIsNamedAndNothingIsStored) {
    add_item(connection, 1, "あいうえお");
    EXPECT_THAT([&] { add_item(connection, 2, "𠮷田"); }, fails(bad_character, "「𠮷」"));
    EXPECT_THAT([&] { add_item(connection, 2, "한"); }, fails(bad_character, "NAME"));
    EXPECT_THAT([&] { add_item(connection, 2, "あいうえおか"); },
                fails(text_too_long, "NAME の文字列が長すぎます（5 文字"));
    EXPECT_THAT([&] { add_item(connection, 2, "abcdef"); }, fails(text_too_long, "NAME"));
    EXPECT_THAT([&] { add_item(connection, 2, QString{40'000, u'x'}); }, fails(text_too_long, "NAME"));
    EXPECT_THAT([&] { add_item(connection, 40000); }, fails(other, "CD の数値 40000"));
    EXPECT_THAT([&] { add_item(connection, 1); }, fails(duplicate_key));
    EXPECT_THAT([&] { connection.run("update ITEM set NAME = NAME || 'x'"); }, fails(text_too_long));
    EXPECT_THAT([&] { connection.run("update ITEM set CD = :CD", {{"CD", "1,2"}}); }, fails(other, "CD の「1,2」"));
    EXPECT_THAT([&] { connection.run("update ITEM set CD = :CD"); }, fails(other, "項目 CD に値が必要"));
    EXPECT_EQ(codes(connection), "1");
}

TEST_F(Storing, AValueLargerThanItsColumnCanStillBeComparedWithIt) {
    ensure_index(connection, "ITEM_NAME", "ITEM", "NAME");
    add_item(connection, 1, "あいうえお");
    EXPECT_EQ(codes(connection, "NAME = :P", {{"P", "あいうえおか"}}), "");
    EXPECT_EQ(codes(connection, "NAME <> :P", {{"P", "あいうえおか"}}), "1");
    EXPECT_EQ(codes(connection, "NAME like :P", {{"P", "%あいうえお%"}}), "1");
    EXPECT_EQ(codes(connection, "NAME like :P", {{"P", QString(300, u'あ') + '%'}}), "");
    EXPECT_EQ(codes(connection, "NAME like :P or NAME = :Q", {{"P", QString(40'000, u'あ')}, {"Q", "あいうえお"}}),
              "1");
    EXPECT_EQ(codes(connection, "NAME containing :P", {{"P", "あいうえおかきくけこさしす"}}), "");
    EXPECT_EQ(codes(connection, "(:P = '' or NAME starting with :P)", {{"P", "あい"}}), "1");
    EXPECT_EQ(codes(connection, "CD between :A and :B", {{"A", 0}, {"B", 9'999'999'999}}), "1");
    EXPECT_EQ(connection.run("delete from ITEM where NAME = :P", {{"P", "あいうえおか"}}), 0);
}

}  // namespace
}  // namespace db
