#include "common/rules/sales_period.h"

#include <gtest/gtest.h>

#include "platform/text/failure.h"

namespace {

using namespace common;

TEST(SalesPeriod, TheBusinessYearStartsTheDayAfterTheLastClosing) {
    const struct {
        QDate today;
        Closing closing;
        QDate start;
    } cases[] = {
        {{2024, 6, 3}, {3, 31}, {2024, 4, 1}},   {{2024, 4, 5}, {3, 31}, {2023, 4, 1}},
        {{2024, 4, 6}, {3, 31}, {2024, 4, 1}},   {{2024, 5, 9}, {12, 20}, {2023, 12, 21}},
        {{2024, 12, 9}, {12, 31}, {2024, 1, 1}}, {{2024, 5, 9}, {2, 31}, {2024, 3, 1}},
    };
    for (const auto& [today, closing, start] : cases) {
        EXPECT_EQ(business_year_start(month_to_report(today), closing), start);
    }
}

TEST(SalesPeriod, TheChosenYearKeepsTheStartWithinItsMonth) {
    EXPECT_EQ(sales_period(2024, 10, 2023, {2, 28}).text(), "2023年2月28日から2024年10月31日迄");
    EXPECT_THROW(sales_period(2024, 10, 2024, {0, 31}), Failure);
    EXPECT_THROW(sales_period(2024, 0, 2024, {}), Failure);
}

TEST(SalesPeriod, AYearIsMadePlausible) {
    const std::pair<const char*, const char*> cases[] = {
        {"h5", "1993"}, {"30", "2030"},   {"34", "2022"},   {"40", "2028"},       {"41", "2041"}, {"47", "2026"},
        {"", ""},       {"1995", "1995"}, {"3000", "2026"}, {"２０２５", "2025"}, {"abc", "abc"},
    };
    for (const auto& [typed, year] : cases) EXPECT_EQ(plausible_year(typed, 2026), year) << typed;
}

}  // namespace
