#include "estimating/rules/cover.h"
#include "estimating/rules/edition.h"
#include "estimating/rules/repricing.h"
#include "estimating/rules/roll_up.h"
#include "estimating/rules/subtotals.h"
#include "estimator.h"

namespace estimating {
namespace {

Line subtotal(int position, int group, double amount = 0) {
    return {
        .CNT = position, .NAME01 = subtotal_name, .KIN_04 = amount, .G_MODE = group, .KU_S_KETA = line_kind::subtotal};
}

std::vector<double> amounts_of(const Lines& lines) {
    std::vector<double> amounts;
    for (const Line& line : lines) amounts.push_back(line.KIN_04);
    return amounts;
}

const Place under_first{Level::detail, {.L_KUBUN = 1}, {.L_KUBUN = 1, .M_KUBUN = 1}};

TEST(LineRules, NumbersAreTruncatedTowardZeroBeforeTheyAreMultiplied) {
    const struct {
        double quantity, price;
        const char* unit;
        int kind;
        PriceUnit price_unit;
        double amount;
    } cases[] = {
        {2.345, 1000.5, "m", 0, PriceUnit::yen, 2340},  {1.005, 1000, "m", 4, PriceUnit::yen, 1005},
        {1.005, 1000, "m", 0, PriceUnit::yen, 1000},    {-3, 1234.56, "m", 0, PriceUnit::tenth, -3703},
        {1.15, 100, "m", 0, PriceUnit::yen, 115},       {10, 12345, "％", 0, PriceUnit::yen, 1234},
        {10, 12345, "%引", 0, PriceUnit::yen, 123'450},
    };
    for (const auto& c : cases) {
        const Line line{.TAN = c.unit, .M_KAZU = c.quantity, .KIN_02 = c.price, .KU_S_KETA = c.kind};
        const Line typed = recomputed(line, c.price_unit);
        EXPECT_EQ(typed.KIN_04, c.amount) << c.quantity;
        // A line pasted onto the summary keeps its kind, and is shown there as it is stored.
        for (const Level level : all_levels) {
            EXPECT_EQ(shown_amounts(line, level, c.price_unit).estimate, c.amount) << c.quantity;
        }
        EXPECT_EQ(taken_into_summary(typed).KIN_04, c.amount) << c.quantity;
    }
}

TEST(LineRules, AnAmountBeyondFifteenDigitsIsRefusedByTheFiguresThatGiveIt) {
    const QString estimate = "「数量」と「単価」では金額が15桁を超えます。";
    const QString execution = "「実行数量」と「原価」では実行予算が15桁を超えます。";
    const struct {
        Line line;
        QString refusal;
    } cases[] = {
        {{.M_KAZU = 999'999'999'999'999, .KIN_02 = 999'999'999'999'999}, estimate},
        {{.M_KAZU = -2, .KIN_02 = 500'000'000'000'000}, estimate},
        {{.M_KAZU = 1, .KIN_02 = 999'999'999'999'999}, {}},
        {{.J_KAZU = 1e8, .KIN_01 = 1e8}, execution},
        // A percentage is a hundredth of its product.
        {{.TAN = "%", .M_KAZU = 100, .KIN_02 = 999'999'999'999'999}, {}},
        {{.TAN = "％", .M_KAZU = 100.01, .KIN_02 = 999'999'999'999'999}, estimate},
        // A subtotal keeps the sum of its group, which is computed elsewhere, and a confirmed line is left as it is.
        {{.KIN_04 = 1e16, .KU_S_KETA = line_kind::subtotal}, {}},
        {{.M_KAZU = 1e8, .KIN_02 = 1e8, .E_DATE02 = QDate{2024, 5, 1}}, {}},
    };
    for (const auto& [line, refusal] : cases) {
        try {
            recomputed(line, PriceUnit::yen);
            EXPECT_EQ(refusal, "") << line.M_KAZU << " " << line.J_KAZU;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.message(), refusal) << line.M_KAZU << " " << line.J_KAZU;
        }
    }
}

TEST(LineRules, ALongNameOverflowsIntoAnEmptyDescriptionOnly) {
    const QString name = QString(20, u'あ') + "続き";
    EXPECT_EQ(recomputed({.NAME01 = name}, PriceUnit::yen).NAME02, "続き");
    const Line described = recomputed({.NAME01 = name, .NAME02 = "a\r\nb", .TAN = "平方メートル"}, PriceUnit::yen);
    EXPECT_THAT((QStringList{described.NAME01, described.NAME02, described.TAN}),
                ElementsAre(name.left(20), "ab", "平方メ"));
}

TEST(RollUp, OnlyADatedLineKeepsAnExecutionQuantityOfItsOwn) {
    Lines page{priced(1, 1, 1, "a", 200, 2.5), priced(1, 1, 2, "b", 200, 2.5)};
    for (Line& line : page) line.J_KAZU = 3;
    page[1].E_DATE03 = QDate{2024, 1, 1};
    for (const Lines& stored : {stored_details(page, under_first, PriceUnit::yen),
                                stored_breakdown(page, {Level::breakdown, {.L_KUBUN = 1}}, PriceUnit::yen, 2, true)}) {
        EXPECT_THAT((std::vector<double>{stored[0].J_KAZU, stored[0].KIN_03, stored[1].J_KAZU, stored[1].KIN_03}),
                    ElementsAre(2.5, 250, 3, 300));
    }
}

TEST(RollUp, BreakdownLinesWithoutACodeStayApart) {
    const Lines stored = stored_breakdown({{.NAME01 = "a"}, {.NAME01 = "b"}}, {Level::breakdown, {.L_KUBUN = 1}},
                                          PriceUnit::yen, 7, true);
    EXPECT_THAT((std::vector{stored[0].M_KUBUN, stored[1].M_KUBUN}), ElementsAre(7, 8));
}

TEST(Subtotals, EachSumsTheLinesAboveItWhateverNumberItCameWith) {
    Line percentage = priced(1, 1, 2, "b", 5000, 10);
    percentage.TAN = "%";
    const Lines page{priced(1, 1, 1, "a", 100, 1.15), percentage,     subtotal(3, 1),          subtotal(4, 2, 999),
                     priced(1, 1, 5, "c", 30),        subtotal(6, 1), priced(1, 1, 7, "d", 4), subtotal(8, 0),
                     priced(1, 1, 9, "e", 5)};
    EXPECT_THAT(amounts_of(stored_details(page, under_first, PriceUnit::yen)),
                ElementsAre(115, 500, 615, 0, 30, 30, 4, 4, 5));
}

TEST(Subtotals, InsertionAtTheEndInsideAGroupAndOnASubtotal) {
    Lines page{priced(1, 0, 0, "a", 1), priced(2, 0, 0, "b", 20)};
    EXPECT_EQ(insert_subtotal(page, 1, true, {}), 2);
    page.push_back(priced(page.back().CNT + 1, 0, 0, "c", 300));
    insert_subtotal(page, 3, true, {});
    EXPECT_THAT(amounts_of(page), ElementsAre(1, 20, 21, 300, 300));
    EXPECT_GT(page[4].CNT, page[3].CNT);

    page[0].KIN_04 = 2;
    EXPECT_EQ(insert_subtotal(page, 2, false, {}), 2);
    EXPECT_THAT(amounts_of(page), ElementsAre(2, 20, 22, 300, 300));
    EXPECT_EQ(insert_subtotal(page, 3, false, {}), 2);
    EXPECT_THAT(amounts_of(page), ElementsAre(2, 20, 22, 300));
}

TEST(Repricing, EachModeRoundsAndSkipsAsItsRowSays) {
    using enum RateMode;
    using enum PriceRounding;
    const struct {
        RateChange change;
        double source, expected;
    } cases[] = {
        {{price_by_price, 110, down, 10}, 1234, 1350},  {{price_by_price, 110, down, 10}, 10, 10},
        {{price_by_price, 110, down, 1}, -1234, -1358}, {{price_by_price, 110, nearest, 10}, -1234, -1234},
        {{cost_by_price, 50, nearest, 1}, -5, -3},      {{cost_by_cost, 8.1, down, 1}, 1000, 81},
        {{price_by_cost, 130, up, 100}, 1001, 1400},    {{price_by_margin, 25, nearest, 100}, 1000, 1300},
        {{price_by_margin, 25, nearest, 1000}, 5, 0},   {{cost_by_margin, 20, up, 10}, 1234, 990},
    };
    for (const auto& [change, source, expected] : cases) {
        Lines lines{{.L_KUBUN = 1, .J_KAZU = 3, .M_KAZU = 3, .KIN_01 = source, .KIN_02 = source}};
        reprice(lines, change);
        const bool cost = writes_cost(change.mode);
        EXPECT_EQ(cost ? lines[0].KIN_01 : lines[0].KIN_02, expected) << source;
        EXPECT_EQ(cost ? lines[0].KIN_03 : lines[0].KIN_04, expected * 3) << source;
    }
    // A parent's amount is taken as a line's, toward zero, as the register takes it.
    Lines estimate{{.L_KUBUN = 1, .M_KUBUN = 1, .J_KAZU = 0.5, .M_KAZU = 0.5, .KAMOKU = marker::has_details},
                   {.L_KUBUN = 1, .M_KUBUN = 1, .S_KUBUN = 1, .M_KAZU = 1, .KIN_02 = -2001}};
    reprice(estimate, {price_by_price, 100, nearest, 1});
    EXPECT_EQ(estimate[0].KIN_04, -1000);
}

TEST(Repricing, ARateIsReadAsTypedAndNoneGivesANegativePrice) {
    using enum RateMode;
    const struct {
        RateMode mode;
        const char* typed;
        std::optional<double> rate;
    } cases[] = {
        {price_by_price, "110", 110},
        {price_by_price, "２５", 25},
        {cost_by_cost, "8.1", 8.1},
        {price_by_price, "abc", {}},
        {price_by_price, "", {}},
        {price_by_price, "-10", {}},
        {price_by_margin, "99.5", 99.5},
        {price_by_margin, "100.0", {}},
        {price_by_margin, "150", {}},
        {cost_by_margin, "", 0},
        {cost_by_margin, "100", 100},
        {cost_by_margin, "120", {}},
        {cost_by_margin, "abc", {}},
        {price_by_margin, "-5", -5},
        {cost_by_margin, "-10", -10},
        {price_by_price, "999999999999999", 999999999999999},
        {price_by_price, "1000000000000000", {}},
    };
    for (const auto& [mode, typed, rate] : cases) EXPECT_EQ(read_rate(mode, typed), rate) << typed;
}

// Whatever the mode and the rounding, a change of the prices by nothing changes no amount, of a line, a subtotal or a
// parent, however the register took them.
TEST(Repricing, ARateThatKeepsThePricesKeepsEveryAmount) {
    using enum RateMode;
    Lines details{priced(1, 1, 1, "値引", -333, 2.5), priced(1, 1, 2, "根切", 405, 10), subtotal(3, 1),
                  priced(1, 1, 4, "端数", -1001, 0.33), priced(1, 1, 5, "値引", -5001)};
    for (Line& line : details) line.KIN_01 = line.KIN_02;
    details = stored_details(details, under_first, PriceUnit::yen);
    Line breakdown{.L_KUBUN = 1, .M_KUBUN = 1, .M_KAZU = 1.5};
    roll_up(breakdown, details);
    Line summary{.L_KUBUN = 1};
    breakdown.NAME01 = "掘削";
    roll_up(summary, {breakdown});
    Lines estimate{summary, breakdown};
    estimate.insert(estimate.end(), details.begin(), details.end());
    const auto amounts = [](const Lines& lines) {
        QStringList shown;
        for (const Line& line : lines) shown << QString{"%1|%2"}.arg(line.KIN_04).arg(line.KIN_03);
        return shown;
    };
    ASSERT_THAT(amounts(estimate), ElementsAre("-3169|-2113", "-3169|-2113", "-832|-832", "4050|4050", "3218|3218",
                                               "-330|-330", "-5001|-5001"));
    for (const RateMode mode :
         {price_by_price, cost_by_price, cost_by_cost, price_by_cost, price_by_margin, cost_by_margin}) {
        const bool margin = mode == price_by_margin || mode == cost_by_margin;
        for (const PriceRounding rounding : {PriceRounding::down, PriceRounding::up, PriceRounding::nearest}) {
            Lines repriced = estimate;
            reprice(repriced, {mode, margin ? 0.0 : 100.0, rounding, 1});
            EXPECT_EQ(amounts(repriced), amounts(estimate)) << static_cast<int>(mode) << static_cast<int>(rounding);
        }
    }
}

TEST(CoverRules, ATypedTotalIsMetAsNearlyAsTheRoundingOfTheTaxAllows) {
    const std::pair<TaxMode, double> cases[] = {{TaxMode::cut, 1'049'999},
                                                {TaxMode::raise, 1'050'000},
                                                {TaxMode::half, 1'050'000},
                                                {TaxMode::included, 1'050'000}};
    for (const auto& [mode, total] : cases) {
        CoverTerms terms{.amount = 1'000'000, .cost = 800'000, .tax_rate = 10, .tax_mode = mode};
        terms.discount = discount_for_total(terms, 1'050'000);
        EXPECT_EQ(cover_figures(terms).total, total);
    }
}

TEST(CoverRules, AnExemptAmountCountsOnceOnWhicheverLevelsItIsMarked) {
    Lines lines = small_house();
    for (const int index : {0, 1, 2, 3, 7}) lines[index].KU_TAX = tax_exempt;
    EXPECT_EQ(non_taxable_sum(lines), 3000 + 40'000);
}

TEST(Editions, GoByTheProgramsNameAndOnlyByKeysThatAreSet) {
    const QHash<QString, QString> settings{{"job_number_edition_key", "kn"}, {"import_edition_key", "IMP"}};
    const auto edition = [&](const QString& program, const QString& title = "Ver 2021") {
        return edition_of({program, title, "工務店", [&](const QString& key) { return settings.value(key); }});
    };
    const Edition plain = edition("estimating");
    EXPECT_FALSE(plain.short_cover || plain.all_taxable || plain.master_buttons || plain.costs_locked ||
                 plain.names_by_work_type);
    EXPECT_TRUE(plain.tax_column && plain.takeoff_button);
    EXPECT_TRUE(edition("estimating_L").costs_locked);
    EXPECT_FALSE(edition("H_LIGHT").costs_locked);
    EXPECT_EQ(edition("_KN").price_unit(), PriceUnit::tenth);
    EXPECT_TRUE(edition("HOLVENTA_X").master_buttons && !edition("HOLVENTA_X").upkeep_buttons);
    EXPECT_TRUE(edition("x_imp").read_only);
    EXPECT_TRUE(edition("x_imp", "本部").imports_only && !edition("x_imp", "本部").read_only);
}

}  // namespace
}  // namespace estimating
