#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <tuple>

#include "platform/text/formula.h"
#include "platform/text/number.h"
#include "platform/text/rounding.h"

namespace text {
namespace {

TEST(Number, AmountsAreReadLeniently) {
    const std::pair<const char*, double> cases[] = {
        {"▲1,234.5", -1234.5}, {"\"1 234\"", 1234}, {"1e3", 1000}, {"+.5", 0.5}, {"5.", 5},  {"", 0},    {"12円", 0},
        {"１２", 0},           {"1　2", 0},         {"\t1", 0},    {"inf", 0},   {"nan", 0}, {"+-1", 0}, {"1e999", 0},
    };
    for (const auto& [typed, value] : cases) EXPECT_EQ(text_to_double(typed), value) << typed;
}

TEST(Number, WholeNumbersAreReadStrictly) {
    for (const char* typed : {"", "-", "1,200", "35.5", "12 ", "1e3", "１", "2147483648", "0x", "0xG"}) {
        EXPECT_EQ(parse_int(typed), std::nullopt) << typed;
    }
    const std::pair<const char*, int> cases[] = {
        {" -12", -12}, {"+010", 10}, {"0x00FF00", 65280}, {"0xFF000005", -16777211}};
    for (const auto& [typed, value] : cases) EXPECT_EQ(parse_int(typed), value) << typed;
    EXPECT_EQ(int_or("x", 7), 7);
    EXPECT_EQ(parse_double(" 1.5 "), 1.5);
    EXPECT_EQ(parse_double("1,200"), std::nullopt);
}

TEST(Number, Patterns) {
    const std::tuple<double, const char*, const char*> cases[] = {
        {1234567, "#,###", "1,234,567"},
        {-123456, "#,###,###", "-123,456"},
        {12345, "#,####", "12,345"},
        {1e18, "#,###", "1,000,000,000,000,000,000"},
        {0, "#,###", ""},
        {-0.4, "#,###", ""},
        {0.5, "#,###", "1"},
        {-2.5, "#,###", "-3"},
        {999.5, "#,###", "1,000"},
        {1200, "#,###.##", "1,200"},
        {0.05, "#,###.##", ".05"},
        {2.675, "0.00", "2.68"},
        {0.995, "0.00", "1.00"},
        {-0.0004, "0.00", "0.00"},
        {7, "000", "007"},
        {1.23, "#,##0.0##", "1.23"},
        {1, "#,##0.0##", "1.0"},
        {12.5, "#,##0.00%", "12.50%"},
        {-1234.5, "#,##0.00;-#,##0.00;#", "-1,234.50"},
        {-1234.5, "#,##0.00;#,##0.00;#", "1,234.50"},
        {0, "#,##0.00;-#,##0.00;#", ""},
        {0.001, "#,##0.00;-#,##0.00;#", ""},
        {-5, "#;;'none'", "-5"},
        {-5, "#;'';#", ""},
        {-1, "#;'自社';#", "自社"},
        {1, "'非課税';#;#", "非課税"},
        {1, "●;#;#", "●"},
        {12, "'No.;#'0", "No.;#12"},
        {1234567, "000-0000", "123-4567"},
        {1234.5, "", "1234.5"},
    };
    for (const auto& [value, pattern, written] : cases) {
        EXPECT_EQ(format_number(value, pattern), written) << value << " as " << pattern;
    }
}

TEST(Number, GeneralForm) {
    const std::pair<double, const char*> cases[] = {
        {-0.0, "0"},    {0.1 + 0.2, "0.3"}, {-1234.5, "-1234.5"},      {0.0001, "0.0001"},
        {1e-5, "1E-5"}, {1.5e20, "1.5E20"}, {1e14, "100000000000000"}, {2.0 / 3, "0.666666666666667"},
    };
    for (const auto& [value, written] : cases) EXPECT_EQ(general(value), written);
}

TEST(Rounding, ModesAndUnits) {
    using enum text::Rounding;
    const std::tuple<double, Rounding, int, double> cases[] = {
        {1234, raise, 100, 1300},   {1209.9, raise, 100, 1200},  {1210, raise, 100, 1300},
        {-1210, raise, 100, -1300}, {12.5, raise, 0, 13},        {12.06, raise, 0, 12},
        {-12.5, raise, 0, -13},     {12.5, raise, 1, 12},        {10.5, raise, 5, 10},
        {1.234, raise, -100, 1.24}, {1.2301, raise, -100, 1.23}, {1.1, raise, -100, 1.1},
        {-1.1, raise, -100, -1.11}, {1299, cut, 100, 1200},      {-1299, cut, 100, -1200},
        {12.99995, cut, -1, 13},    {12.99995, cut, 1, 12},      {0.29, cut, -100, 0.29},
        {-0.29, cut, -100, -0.29},  {1.005, cut, -100, 1},       {1250, half, 100, 1300},
        {-1250, half, 100, -1300},  {1249.99, half, 100, 1200},  {2.675, half, -100, 2.68},
        {0.499995, half, 0, 1},     {1234.5, none, 100, 1234.5}, {-1.5, Rounding{7}, 0, -1.5},
    };
    for (const auto& [value, mode, unit, rounded] : cases) {
        EXPECT_EQ(round_value(value, mode, unit), rounded) << value << " mode " << int(mode) << " unit " << unit;
    }
    EXPECT_FALSE(std::signbit(round_value(-0.4, cut, 0)));
}

TEST(Formula, CalculatesWithTheCalculatorsOperatorsOnly) {
    const std::pair<const char*, double> cases[] = {{"1+2*3", 7}, {"(1 + 2)*-.5", -1.5}, {"2^3/16", 0.5}, {"3-3", 0}};
    for (const auto& [formula, value] : cases) EXPECT_EQ(equ_to_double(formula), value) << formula;

    for (const char* formula :
         {"", "1+", "(1", "1 2", "1.2.3", "1,5", "1<2", "sin(1)", "1/0", "0/0", "1/(1/0)", "9^999"}) {
        EXPECT_EQ(equ_to_double(formula), std::nullopt) << formula;
    }
}

}  // namespace
}  // namespace text
