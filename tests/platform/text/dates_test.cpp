#include <gtest/gtest.h>

#include "platform/text/date.h"
#include "platform/text/date_edits.h"

namespace text {
namespace {

const QDate today{2024, 7, 31};

TEST(Date, MonthLengths) {
    EXPECT_EQ(days_in_month(2020, 2), 29);
    EXPECT_EQ(days_in_month(2100, 2), 28);
    EXPECT_EQ(days_in_month(0, 1), 0);
    EXPECT_EQ(days_in_month(2021, 13), 0);
}

TEST(Date, Patterns) {
    const QDateTime moment{QDate{2001, 3, 4}, QTime{9, 7, 5}};
    const std::pair<const char*, const char*> cases[] = {
        {"yy/mm/dd", "01/03/04"},
        {"yyyy年mm月dd日", "2001年03月04日"},
        {"M/D(ddd) dddd", "3/4(日) 日曜日"},
        {"hh:mm:ss mm", "09:07:05 03"},
        {"h時n分", "9時7分"},
        {"'day 'd'th", "day 4th"},
    };
    for (const auto& [pattern, written] : cases) EXPECT_EQ(format_date(moment, pattern), written);
    EXPECT_EQ(format_date(moment.date()), "2001/03/04");
    EXPECT_EQ(format_date(QDate{}, "yyyy年"), "");
}

TEST(Date, Parsing) {
    const std::pair<const char*, QDate> cases[] = {
        {"2021/3/5", {2021, 3, 5}}, {" 21/03/05 9:30:00", {2021, 3, 5}},
        {"73/1/1", {2073, 1, 1}},   {"74/1/1", {1974, 1, 1}},
        {"3/5", {2024, 3, 5}},
    };
    for (const auto& [typed, date] : cases) EXPECT_EQ(parse_date(typed, today), date) << typed;
    for (const char* typed : {"", "2021", "2021/2/29", "2021/3", "2021/3/5x", "0000/1/1", "２０２１/3/5"}) {
        EXPECT_EQ(parse_date(typed, today), QDate{}) << typed;
    }
}

TEST(Date, DayNumbers) {
    EXPECT_EQ(day_number({2021, 3, 15}), 44270);
    EXPECT_EQ(from_day_number(44270), QDate(2021, 3, 15));
    EXPECT_EQ(from_day_number(day_number({})), QDate{});
}

TEST(DateEdits, ShowADateOrNothing) {
    EXPECT_EQ(date_to_edits({2021, 3, 5}), (DateEdits{"2021", "3", "5"}));
    EXPECT_EQ(date_to_edits({}), DateEdits{});
    EXPECT_EQ(date_to_edits({1899, 12, 30}), DateEdits{});
}

TEST(DateEdits, AreCompletedCorrectedOrRefused) {
    struct Case {
        QString typed;
        QString shown;
        QDate date;
        bool is_refused = false;
    };
    const Case cases[] = {
        {"//", "2024/7/31", today},
        {"/2/", "2024/2/29", {2024, 2, 29}},
        {"2021/02/30", "2021/02/28", {2021, 2, 28}},
        {"21/3/5", "21/3/5", {2021, 3, 5}},
        {"2021/x/10", "2021/x/0"},
        {"2021/3/0", "2021/3/0"},
        {"2021/3/-5", "2021/3/-5", {}, true},
        {"2021/13/5", "2021/13/5", {}, true},
        {"10000/1/5", "10000/1/5", {}, true},
        {"１９９０/２/２８", "1990/2/28", {1990, 2, 28}},
        {"abc/3/5", "abc/3/5", {}, true},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.typed.toStdString());
        const QStringList parts = expected.typed.split('/');
        const auto [edits, date, is_refused] = edits_to_date({parts[0], parts[1], parts[2]}, today);
        EXPECT_EQ(edits.year + '/' + edits.month + '/' + edits.day, expected.shown);
        EXPECT_EQ(date, expected.date);
        EXPECT_EQ(is_refused, expected.is_refused);
    }
}

}  // namespace
}  // namespace text
