#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "estimating/store/lookups.h"
#include "platform/db/transaction.h"
#include "support/office.h"

namespace estimating {
namespace {

using testing::ElementsAreArray;

const QStringList compared = {"H_DATE", "T_NAME01", "T_NAME02", "TAN", "J_KAZU", "KIN_01", "KIN_02"};

/// A line as text; lines of one day follow no order, so they are sorted by what they hold.
QStringList sorted_within_days(const std::vector<db::Row>& rows) {
    QStringList lines;
    for (const db::Row& row : rows) {
        QStringList values;
        for (const QString& field : compared) values << row[field].text();
        lines << values.join('|');
    }
    std::ranges::stable_sort(lines, std::greater{}, [](const QString& line) { return line.section('|', 0, 0); });
    for (auto day = lines.begin(); day != lines.end();) {
        const auto next = std::ranges::find_if(
            day, lines.end(), [&](const QString& line) { return line.section('|', 0, 0) != day->section('|', 0, 0); });
        std::sort(day, next);
        day = next;
    }
    return lines;
}

struct Search {
    PastPriceSearch search;
    QString single_statement;  // the search as one statement, newest first
    db::Values parameters;
};

const Search by_name_and_description{
    {.name = "合板", .description = "12mm"},
    R"(select first 100 T_NAME01, T_NAME02, TAN, H_DATE, J_KAZU, KIN_01, KIN_02 from DAT_JIKKOU_MEISAI
       where E_DATE04 is null and S_KUBUN is not null and H_DATE is not null and T_NAME01 like '%合板%'
         and (T_NAME02 like '%12mm%' or T_NAME02 like '%１２ｍｍ%') order by H_DATE desc)"};

const Search purchases_by_name{
    {.name = "ﾎﾞｰﾄﾞ", .in_orders = false},
    R"(select first 100 NAME01 as T_NAME01, NAME02 as T_NAME02, TANI as TAN, E_DATE as H_DATE, J_KAZU, KIN_01, KIN_02
       from DAT_MEISAI03 where E_DATE04 is null and E_DATE is not null
         and (NAME01 like '%ﾎﾞｰﾄﾞ%' or NAME01 like '%ボード%') order by E_DATE desc)"};

class PastPrices : public testing::Test {
protected:
    /// Lines over 400 days from `first`, `per_day` on each day that a step of `every` reaches.
    void add_lines(QDate first, int every, int per_day, const QString& name, const QString& description) {
        db::Transaction tx{office.shared()};
        for (int day = 0; day < 400; day += every) {
            for (int line = 0; line < per_day; ++line) add(tx, first.addDays(day), name, description, ++number_);
        }
        tx.commit();
    }

    void add(db::Transaction& tx, QDate date, const QString& name, const QString& description, int price,
             const db::Values& other = {}) {
        db::Values line{{"K_NO", "100001"},        {"S_KUBUN", price},      {"T_NAME01", name},
                        {"T_NAME02", description}, {"TAN", "枚"},           {"J_KAZU", 2},
                        {"KIN_01", price},         {"KIN_02", price * 1.3}, {"H_DATE", date}};
        for (const db::NamedValue& changed : other) {
            const auto given = std::ranges::find(line, changed.name, &db::NamedValue::name);
            given == line.end() ? line.push_back(changed) : void(given->value = changed.value);
        }
        tx.insert("DAT_JIKKOU_MEISAI", line);
        tx.insert("DAT_MEISAI03", {{"E_DATE", date},
                                   {"NAME01", name == "構造用合板" ? "ﾎﾞｰﾄﾞ" : name},
                                   {"NAME02", description},
                                   {"TANI", "枚"},
                                   {"KIN_01", price},
                                   {"E_DATE04", other.empty() ? db::Value{} : db::Value{date}}});
    }

    /// What the sliced walk finds, and the parts of it that it reported.
    std::vector<db::Row> found(const Search& search) {
        db::Dataset list{office.shared()};
        int last_done = -1;
        open_past_prices(office.shared(), list, search.search, [&](int done, int total) {
            EXPECT_GT(done, last_done);
            EXPECT_LE(done, total);
            last_done = done;
            parts = total;
        });
        EXPECT_EQ(last_done, parts);
        std::vector<db::Row> rows;
        for (const db::Record& record : list.records()) rows.push_back(record.row());
        EXPECT_TRUE(list.has_field("CUSTOMER") && list.has_field("TRADER"));
        return rows;
    }

    void expect_as_one_statement(const Search& search) {
        const db::Rows expected = office.shared().rows(search.single_statement);
        const std::vector<db::Row> rows = found(search);
        EXPECT_THAT(sorted_within_days(rows), ElementsAreArray(sorted_within_days(expected)));
        // Newest first, as the list shows them.
        EXPECT_TRUE(
            std::ranges::is_sorted(rows, std::greater{}, [](const db::Row& row) { return row["H_DATE"].date(); }));
    }

    test::Office office;
    int parts = 0;

private:
    int number_ = 0;
};

TEST_F(PastPrices, TheHundredNewestOfManyAcrossSlicesAsOneStatementFindsThem) {
    add_lines({2024, 1, 1}, 1, 1, "構造用合板", "12mm");
    add_lines({2024, 1, 1}, 3, 2, "構造用合板", "１２ｍｍ 910");  // two on one day, every third day
    add_lines({2024, 1, 1}, 1, 1, "構造用合板", "9mm");
    expect_as_one_statement(by_name_and_description);
    expect_as_one_statement(purchases_by_name);
    EXPECT_EQ(found(by_name_and_description).size(), 100);
}

TEST_F(PastPrices, FewMatchesAreAllFoundFromTheNewestToTheOldestOnAMovingBar) {
    add_lines({2024, 1, 1}, 1, 1, "石膏ボード", "12mm");
    add_lines({2024, 1, 1}, 37, 1, "構造用合板", "12mm");
    db::Transaction tx{office.shared()};
    add(tx, {1700, 4, 1}, "構造用合板", "12mm 古い", 7);  // long before the others: the walk must reach it
    add(tx, {2099, 1, 1}, "構造用合板", "12mm 先日付", 8);
    add(tx, {2024, 6, 1}, "構造用合板", "12mm 削除", 9, {{"E_DATE04", QDate{2024, 7, 1}}});
    add(tx, {2024, 6, 1}, "構造用合板", "12mm 明細外", 10, {{"S_KUBUN", db::Value{}}});
    add(tx, {}, "構造用合板", "12mm 日付なし", 11);  // no slice has a line without a date
    tx.commit();
    expect_as_one_statement(by_name_and_description);
    expect_as_one_statement(purchases_by_name);
    const std::vector<db::Row> rows = found(by_name_and_description);
    EXPECT_EQ(rows.size(), 13);
    EXPECT_EQ(rows.front()["T_NAME02"].text(), "12mm 先日付");
    EXPECT_EQ(rows.back()["T_NAME02"].text(), "12mm 古い");
    EXPECT_GT(parts, 10);
}

TEST_F(PastPrices, ALoneLineIsFoundInTheOneSliceOfItsDay) {
    db::Transaction tx{office.shared()};
    add(tx, {2024, 6, 1}, "構造用合板", "12mm", 5);
    tx.commit();
    EXPECT_EQ(found(by_name_and_description).size(), 1);
    EXPECT_EQ(found(purchases_by_name).size(), 1);
    EXPECT_EQ(parts, 1);
}

TEST_F(PastPrices, NoLinesGiveAnEmptyListWhoseFieldsReadAsEmpty) {
    db::Dataset list{office.shared()};
    open_past_prices(office.shared(), list, by_name_and_description.search);
    EXPECT_TRUE(list.is_open() && list.is_empty());
    EXPECT_EQ(list["T_NAME01"].text(), "");
    EXPECT_EQ(list["KIN_01"].number(), 0);
}

}  // namespace
}  // namespace estimating
