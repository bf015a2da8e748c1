#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ordering/rules/budget.h"

namespace {

using namespace ordering;
using testing::ElementsAre;

TEST(OrderLine, AmountsAreCutToYenFromTheFiguresShown) {
    const struct {
        double quantity, price, amount;
    } cases[] = {{1.5, 333, 499}, {-1.5, 333, -499}, {0.29, 100, 29}, {2.004, 1234.6, 2470}, {1.236, 1000, 1240}};
    for (const auto& [quantity, price, amount] : cases) {
        EXPECT_EQ(computed({.quantity = quantity, .price = price}).amount, amount) << quantity << " x " << price;
    }
    EXPECT_EQ(computed({.price = 100, .amount = 700}).amount, 700) << "without a quantity the amount stays";
    EXPECT_EQ(with_quantity({.price = 1000.9}, 2.345).amount, 2340);
    EXPECT_EQ(with_quantity({.price = 1000}, -1.239).quantity, -1.23);
    EXPECT_EQ(with_price({.quantity = 3.5}, 0.00001).amount, 0);
}

TEST(OrderLine, AFigureOrAnAmountBeyondFifteenDigitsIsRefusedAtItsColumn) {
    const struct {
        OrderLine line;
        const char* field;
    } cases[] = {
        {{.quantity = 1e15, .price = 1}, "J_KAZU"},
        {{.quantity = 1, .price = -1e15}, "KIN_01"},
        {{.quantity = 1e8, .price = 1e8}, "J_KAZU"},
    };
    for (const auto& [line, field] : cases) {
        try {
            computed(line);
            ADD_FAILURE() << field;
        } catch (const FigureRefusal& refusal) {
            EXPECT_EQ(refusal.field(), field);
        }
    }
    EXPECT_EQ(computed({.quantity = 9999999.99, .price = 99999999}).amount, 999999989000000);
}

TEST(OrderLine, TextsAreCutToTheirColumns) {
    const OrderLine line =
        computed({.name = QString{21, u'柱'}, .description = "A\r\nB", .remarks = "x" + QString{11, u'備'}});
    EXPECT_EQ(line.name, QString(20, u'柱'));
    EXPECT_EQ(line.description, "AB");
    EXPECT_EQ(line.remarks, "x" + QString(10, u'備'));
}

TEST(OrderLine, TheJobKeepsOnlyLinesThatSaySomething) {
    OrderLine with_trader = starting_line("基礎");
    with_trader.order.trader = 5;
    const OrderLines edited{starting_line("基礎"),
                            {.amount = 100},
                            discount_line({}, {}, -99.5),
                            with_trader,
                            {.remarks = "別途", .quantity = 1.234, .price = 1234.5}};
    const OrderLines kept = lines_to_keep(edited, {2, 1});
    ASSERT_EQ(kept.size(), 3);
    EXPECT_THAT((std::array{kept[0].place, kept[1].place, kept[2].place}), ElementsAre(9999, 4, 5));
    EXPECT_EQ(kept[0].amount, -100);
    EXPECT_EQ(kept[2].quantity, 1.23);
    EXPECT_EQ(kept[2].price, 1235);
}

TEST(OrderLine, RepeatedLinesAreMergedOnlyWhenAsked) {
    const OrderLines stored{{.place = 1, .name = "c", .order = {7}},
                            {.place = 2, .name = "a", .order = {5}},
                            {.place = 3, .name = "b", .order = {5}},
                            {.place = 4, .name = "a", .order = {5}}};
    const auto names = [&](Repeats repeats) {
        QString all;
        for (const OrderLine& line : arranged_for_editing(stored, repeats)) all += line.name;
        return all;
    };
    EXPECT_EQ(names(Repeats::merged), "abc");
    EXPECT_EQ(names(Repeats::kept), "abac");
}

TEST(Budget, ATraderWithoutAmountsShowsOnlyWhileTyping) {
    const OrderLines lines{{.amount = 800, .design_budget = 900, .order = {5}},
                           discount_line({5}, {}, -50),
                           {.name = "未定", .order = {7}}};
    EXPECT_EQ(sum_by_order(lines, Summing::while_typing).size(), 2);
    const auto sums = sum_by_order(lines, Summing::for_budget);
    ASSERT_EQ(sums.size(), 1);
    EXPECT_EQ(sums[0].amounts, (BudgetAmounts{.design = 900, .execution = 800, .ordered = 750}));
}

TEST(Budget, TotalsFollowTheFiguresShown) {
    const BudgetTotals totals = budget_totals({.amount = 10000, .total = 12000}, {8000, 12681, 1}, 500);
    EXPECT_THAT(totals.budgets, ElementsAre("8,000", "12,681", "7,500"));
    EXPECT_THAT(totals.profits, ElementsAre("2,000", "-681", "4,500"));
    EXPECT_THAT(totals.rates, ElementsAre("20.0", "-5.7", "37.5"));

    const BudgetTotals bare = budget_totals({.total = 1000}, {.ordered = 300}, -300);
    EXPECT_THAT(bare.budgets, ElementsAre("", "", "300"));
    EXPECT_THAT(bare.rates, ElementsAre("", "100.0", "70.0"));
}

}  // namespace
