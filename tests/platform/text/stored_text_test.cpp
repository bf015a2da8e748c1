#include <gtest/gtest.h>

#include "platform/text/failure.h"
#include "platform/text/stored_text.h"

namespace text {
namespace {

QString refusal(const std::function<void()>& read) {
    try {
        read();
    } catch (const Failure& failure) {
        return failure.message();
    }
    return {};
}

TEST(StoredText, ANumberIsStoredAsTypedOrRefusedByTheNameOfItsField) {
    const NumberRange term{0, 50, true};
    EXPECT_EQ(stored_number("▲1,200.5", "金額", {}), -1200.5);
    EXPECT_EQ(stored_number("１，０００", "金額", {}), 1000);
    EXPECT_EQ(stored_number("  ", "金額", {}), std::nullopt);
    EXPECT_EQ(stored_integer("35", "年数", term), 35);
    EXPECT_EQ(stored_integer("2147483647", "CD", code_column), 2147483647);

    const std::pair<const char*, const char*> refused[] = {
        {"abc", "「年数」には数値を入力してください。"},
        {"x5", "「年数」には数値を入力してください。"},
        {"12円", "「年数」には数値を入力してください。"},
        {"2.5", "「年数」には整数を入力してください。"},
        {"-3", "「年数」には0から50までの数を入力してください。"},
        {"51", "「年数」には0から50までの数を入力してください。"},
    };
    for (const auto& [typed, message] : refused) {
        EXPECT_EQ(refusal([&] { stored_integer(typed, "年数", term); }), message) << typed;
    }
    EXPECT_EQ(refusal([] { stored_integer("99999999999", "CD", code_column); }),
              "「CD」には0から2147483647までの数を入力してください。");
    EXPECT_EQ(refusal([] { stored_number("-1", "率", {.min = 0}); }), "「率」には0以上の数を入力してください。");
}

TEST(StoredText, ADateIsStoredWholeOrRefused) {
    EXPECT_EQ(stored_date({"2024", "２", "29"}, "日付"), QDate(2024, 2, 29));
    EXPECT_EQ(stored_date({"", "", ""}, "日付"), std::nullopt);
    EXPECT_EQ(stored_date({"1900", "1", "1"}, "日付"), QDate(1900, 1, 1));
    EXPECT_EQ(stored_date({"2100", "12", "31"}, "日付"), QDate(2100, 12, 31));
    const std::pair<DateEdits, const char*> refused[] = {
        {{"1990", "2", "30"}, "「生年月日」の日付が不正です。"},
        {{"1990", "13", "1"}, "「生年月日」の日付が不正です。"},
        {{"1990", "2", "x"}, "「生年月日」の日付が不正です。"},
        {{"0", "2", "1"}, "「生年月日」の日付が不正です。"},
        {{"99", "2", "1"}, "「生年月日」の年には1900から2100までの数を入力してください。"},
        {{"2101", "1", "1"}, "「生年月日」の年には1900から2100までの数を入力してください。"},
        {{"2026", "4", ""}, "「生年月日」は年・月・日をすべて入力してください。"},
        {{"", "4", "1"}, "「生年月日」は年・月・日をすべて入力してください。"},
    };
    for (const auto& [typed, message] : refused) {
        EXPECT_EQ(refusal([&] { stored_date(typed, "生年月日"); }), message) << text::kanji_date(typed).toStdString();
    }
}

}  // namespace
}  // namespace text
