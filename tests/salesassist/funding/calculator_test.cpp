#include "salesassist/rules/funding/calculator.h"

#include <gmock/gmock.h>

#include "figures.h"
#include "platform/text/failure.h"
#include "salesassist/rules/funding/insurance.h"
#include "salesassist/rules/funding/schedule.h"

namespace salesassist::funding {
namespace {

Tariffs usual_tariffs() {
    return {
        .stamp_brackets =
            [] {
                return std::vector<StampBracket>{{5e9, 0, 480'000}, {1e6, 2e6, 200}, {1e7, 2e7, 10'000}};
            },
        .insurance_rates = built_in_insurance_rates,
        .consumption_tax_rate = [] { return 10; },
    };
}

void check(std::vector<void (Calculator::*)()> steps, const std::vector<WorkedExample>& examples) {
    const auto calculate = [&](Plan& plan) {
        Calculator calculator{plan, usual_tariffs()};
        for (const auto step : steps) (calculator.*step)();
    };
    check_examples([] { return Plan{}; }, calculate, examples);
}

TEST(FundingLoans, SharesAndPayments) {
    check({&Calculator::calculate_loans},
          {
              {"level payments",
               {{"kin_kariire01", "3000"}},
               {{"kin_hensai_01", "3,000"},
                {"kin_hensai_01_2", ""},
                {"kin_hensai_01_3", "83,433"},
                {"kin_hensai_01_4", ""},
                {"kin_hensai_01_5", "83,433"},
                {"kin_kariire_kei", "30,000,000"},
                {"kin3_ritu_01", "0.910"}}},
              {"at least half monthly",
               {{"kin_kariire01", "3001"}, {"kin_hensai_01", "1000"}},
               {{"kin_hensai_01", "1,500"}, {"kin_hensai_01_2", "1,501"}}},
              {"at most all monthly",
               {{"kin_kariire01", "2000.5"}, {"kin_hensai_01", "2500"}},
               {{"kin_hensai_01", "2,000.5"}, {"kin_hensai_01_2", ""}}},
              {"a new rate after ten years",
               {{"kin_kariire03", "2000"}, {"kin_hensai_03", "1000"}},
               {{"kin_hensai_03_3", "43,578"},
                {"kin_hensai_03_5", "45,905"},
                {"kin_hensai_03_4", "261,700"},
                {"kin_hensai_04_6", "276,223"}}},
              {"equal principal",
               {{"RadioGroup1", "元金均等"}, {"kin_kariire03", "2000"}, {"kin_hensai_03", "1000"}},
               {{"kin_hensai_03_3", "45,417"},
                {"kin_hensai_03_5", "47,917"},
                {"kin_hensai_03_4", "272,500"},
                {"kin_hensai_03_6", "287,500"}}},
              {"equal principal falls at one rate too",
               {{"RadioGroup1", "元金均等"}, {"kin_kariire01", "3000"}, {"kin3_ritu_01", "1"}, {"kin3_ritu_01_2", "1"}},
               {{"kin_hensai_01_3", "96,429"}, {"kin_hensai_01_5", "89,286"}}},
              {"a term with decimals",
               {{"kin_kariire01", "3000"}, {"kin_nen_01", "35.5"}},
               {{"kin_hensai_01_5", "82,435"}}},
              {"ten years", {{"kin_kariire01", "3000"}, {"kin_nen_01", "10"}}, {{"kin_hensai_01_5", ""}}},
              {"payments that cannot be formed leave the rest",
               {{"kin_kariire01", "3000"},
                {"kin3_ritu_01", ""},
                {"kin_kariire02", "10"},
                {"kin_nen_02", "0.05"},
                {"kin_kariire03", "1000"}},
               {{"kin_hensai_01_3", ""},
                {"kin_hensai_01_5", ""},
                {"kin_hensai_02_3", ""},
                {"kin_hensai_04_3", "43,578"},
                {"kin_kariire04", "4,010"}}},
              {"no loan",
               {{"kin_hensai_01", "5"}, {"E_KIN_15", "300"}, {"E_KIN_16", "50"}},
               {{"kin_hensai_01", ""}, {"sikin_kei", "3,500,000"}, {"Label332", "返済比率0.0%"}}},
          });
}

TEST(FundingLoans, RepaymentRatio) {
    // 83,433 a month is 1,001,196 a year.
    check({&Calculator::calculate_loans},
          {
              {"raised",
               {{"kin_kariire01", "3000"}, {"E_KIN_13", "300"}, {"E_KIN_14", "100"}},
               {{"Label332", "返済比率25.1%"}, {"QRLabel175", "返済比率  25.1％"}, {"ratio_is_high", ""}}},
              {"a hair above 30",
               {{"kin_kariire01", "3000"}, {"E_KIN_13", "333.7"}},
               {{"Label332", "返済比率30.0%"}, {"ratio_is_high", "1"}}},
              {"no income",
               {{"kin_kariire01", "3000"}, {"Label332", "old"}},
               {{"Label332", "返済比率"}, {"ratio_is_high", ""}}},
          });
}

TEST(FundingLoans, FirstLoanIsProposedOnce) {
    check({&Calculator::recalculate_all, &Calculator::prepare_loans},
          {
              // 33,000,000 and 2,764,000 of costs less 5,000,000 make 3076, whose own costs take five steps and the
              // margin.
              {"a gap",
               {{"E_KIN_05", "30,000,000"}, {"E_KIN_15", "500"}},
               {{"kin_kariire01", "3,130"}, {"kin_hensai_01", "3,130"}}},
              {"a surplus",
               {{"E_KIN_05", "30,000,000"}, {"E_KIN_15", "5000"}},
               {{"kin_kariire01", ""}, {"kin_hensai_01", ""}}},
              {"a loan already",
               {{"E_KIN_05", "30,000,000"}, {"kin_kariire02", "100"}, {"kin3_ritu_03", ""}, {"kin3_ritu_02", "0.9105"}},
               {{"kin_kariire01", ""}, {"kin3_ritu_03", "0.000"}, {"kin3_ritu_02", "0.911"}}},
              {"no price", {}, {{"kin_kariire01", ""}}},
          });
}

TEST(FundingCosts, PriceCostsAndTotals) {
    check({&Calculator::calculate_loans, &Calculator::recalculate_all},
          {
              {"the whole column",
               {{"E_KIN_05", "10,000,000"},
                {"E_KIN_10", "500000"},
                {"E_KIN_03", "5,000,000"},
                {"CheckBox5", "1"},
                {"E_KINTEMOTI1", "20,000,000"}},
               {{"E_TAX_RATE", "10"},
                {"E_KIN_04", "231,000"},
                {"E_KIN_KENSETU", "10,500,000"},
                {"E_KIN_TAX", "1,050,000"},
                {"E_GOUKEIKINGAKU", "16,781,000"},
                {"kin_hiyou_01", "69,000"},
                {"kin_hiyou_02", "95,000"},
                {"kin_hiyou_03", "41,300"},
                {"kin_hiyou_13", "10,000"},
                {"kin_hiyou_17", "503,000"},
                {"kin_hiyou_01_04", "69,000"},
                {"kin_hiyou_01_05", "66,000"},
                {"kin_hiyou_16", "135,000"},
                {"E_KIN_SYOHIYOU_KEI", "1,903,300"},
                {"E_kin_hituyou_sikin", "18,684,300"},
                {"E_KINKARIIRE_KEI", "-1,315,700"},
                {"kin_siharai01", "5,231,000"}}},
              {"tax raised",
               {{"E_KIN_05", "12,345,678"}, {"E_TAX_RATE", "8"}, {"ComboBox17", "切り上げ"}},
               {{"E_KIN_TAX", "987,655"}}},
              {"costs of borrowing",
               {{"kin_kariire01", "3000"}, {"CheckBox1", "1"}},
               {{"kin_hiyou_14", "222,000"},
                {"kin_hiyou_01_01", "52,500"},
                {"kin_hiyou_01_02", "137,400"},
                {"kin_hiyou_01_03", "126,450"},
                {"kin_hiyou_01_06", "20,000"},
                {"kin_hiyou_01_07", "65,000"},
                {"kin_hiyou_01_08", ""}}},
              {"the bridge rate is compared row by row",
               {{"E_KINRI_TUNAGI", ""},
                {"kin_kariire01", "1"},
                {"kin_kariire02", "1000"},
                {"kin_kariire03", "1"},
                {"kin3_ritu_01", "1.2"},
                {"kin3_ritu_02", "0.5"},
                {"kin3_ritu_03", "0.8"}},
               {{"E_KINRI_TUNAGI", "0.800"}, {"kin_hiyou_01_09", "48,500"}, {"kin_hiyou_01_11", "45,000"}}},
              {"no earthquake cover",
               {{"E_KIN_05", "20,000,000"}, {"ComboBox4", "なし"}},
               {{"kin_hiyou_01_04", "137,000"}, {"kin_hiyou_01_05", ""}}},
              {"no prefecture",
               {{"E_KIN_05", "20,000,000"}, {"ComboBox1", ""}, {"kin_hiyou_01_04", "1"}},
               {{"kin_hiyou_01_04", ""}, {"kin_hiyou_01_05", ""}, {"kin_siharai03", "4,400,000"}}},
          });
}

TEST(FundingCosts, FeesAndDutiesAtTheirBounds) {
    for (const auto& [land, fee] : {std::pair{2e6, 110'000}, {3e6, 154'000}, {4e6, 198'000}, {1e7, 396'000}, {0, 0}}) {
        EXPECT_EQ(brokerage_fee(land, 10), fee) << land;
    }
    for (const auto& [loan, duty] :
         {std::pair{-5.0, 0}, {0.5, 200}, {10, 200}, {10.5, 400}, {100, 1'000}, {5'001, 60'000}, {2e4, 60'000}}) {
        EXPECT_EQ(loan_stamp_duty(loan), duty) << loan;
    }
    for (const auto& [amount, duty] : {std::pair{999'999.0, 0}, {1e6, 200}, {3e7, 10'000}, {6e9, 480'000}}) {
        EXPECT_EQ(contract_stamp_duty(usual_tariffs().stamp_brackets(), amount), duty) << amount;
    }
}

TEST(FundingCosts, Premiums) {
    const QStringList& rates = built_in_insurance_rates();
    EXPECT_EQ(fire_premium(rates, {"13,東京都", "耐火構造", 2, 4e6}), 2'000);
    EXPECT_EQ(fire_premium(rates, {"13,東京都", "木造", 4, 2e7}), 31'000);
    EXPECT_EQ(fire_premium(rates, {"47,沖縄", "木造", 99, 1e7}), 372'000);
    EXPECT_EQ(fire_premium(rates, {"48,", "木造", 10, 1e7}), 0);
    EXPECT_EQ(fire_premium(rates, {"13,東京都", "鉄骨", 10, 1e7}), 0);

    EXPECT_EQ(earthquake_premium(rates, {"13,東京都", "木造", 5, 1e7}, "建築年割引"), 131'000);
    EXPECT_EQ(earthquake_premium(rates, {"1,北海道", "耐火構造", 1, 5e6}, "建築年割引"), 2'000);
    EXPECT_EQ(earthquake_premium(rates, {"13,東京都", "準耐火構造", 1, 1e7}, ""), 17'000);
    EXPECT_EQ(earthquake_premium(rates, {"13,東京都", "省令準耐火", 1, 1e7}, "耐震等級３"), 23'000);
    EXPECT_EQ(earthquake_premium(rates, {"13,東京都", "木造", 6, 1e7}, ""), 0);
    EXPECT_EQ(earthquake_premium(rates, {"13,東京都", "木造", 5, 1e7}, " "), 0);

    QStringList edited = rates;
    edited[13] = R"(13,"東京 都" 0.25, 0.45,0.45,"1.66")";
    EXPECT_EQ(fire_premium(edited, {"13,東京都", "木造", 1, 2e7}), 34'000);
    EXPECT_THROW(earthquake_premium(edited, {"13,東京都", "木造", 5, 1e7}, ""), Failure);
}

TEST(FundingCosts, AFailedLookUpIsReportedOnceAndSparesTheRest) {
    bool is_down = true;
    Tariffs tariffs = usual_tariffs();
    tariffs.stamp_brackets = [&] {
        return is_down ? throw Failure{"接続できません"} : usual_tariffs().stamp_brackets();
    };
    Plan plan;
    Calculator calculator{plan, tariffs};
    QStringList reports;
    calculator.on_failure += [&](const QString& message) { reports << message; };
    enter(plan, {{"E_KIN_05", "20,000,000"}, {"kin_hiyou_13", "999"}});

    calculator.recalculate_all();
    calculator.recalculate_all();
    EXPECT_THAT(reports, testing::ElementsAre("接続できません"));
    expect_figures(plan, {{"kin_hiyou_13", ""}, {"kin_hiyou_01_04", "137,000"}, {"kin_hiyou_18", "2,211,000"}});

    for (const bool down : {false, true}) {
        is_down = down;
        calculator.calculate_costs();
    }
    EXPECT_EQ(reports.size(), 2);
}

TEST(FundingTaxes, BuildingAndLand) {
    check({&Calculator::calculate_taxes},
          {
              {"a small house",
               {{"E_KIN_05", "30,000,000"}, {"E_MENSEKI_1", "100"}, {"E_KIN_03", "10,000,000"}, {"E_MEN_TOTI", "150"}},
               {{"kin_tatehyouka", "18,000,000"},
                {"kin_zei04", "180,000"},
                {"kin_zei06", ""},
                {"kin_zei09", "126,000"},
                {"kin_zei11", ""},
                {"kin_zei13", "27,000"},
                {"kin_totihyouka", "6,000,000"},
                {"kin_zei05", "90,000"},
                {"kin_zei07", "45,000"},
                {"kin_zei08", "45,000"},
                {"kin_zei10", "14,000"},
                {"kin_zei12", ""},
                {"kin_zei14", "6,000"},
                {"kin_zei16", ""}}},
              {"partly relieved",
               {{"E_KIN_05", "30,000,000"},
                {"E_MENSEKI_1", "150"},
                {"E_zei_ritu04", "2/3"},
                {"E_02", "10000000"},
                {"E_MEN_TOTI", "300"}},
               {{"kin_zei09", "152,000"},
                {"kin_zei13", "40,000"},
                {"kin_zei10", "10,000"},
                {"kin_zei12", "10,000"},
                {"kin_zei14", "4,000"},
                {"kin_zei16", "4,000"}}},
              {"a large house",
               {{"E_KIN_05", "30,000,000"}, {"E_MENSEKI_1", "250"}},
               {{"kin_zei04", ""},
                {"kin_zei06", "540,000"},
                {"kin_zei09", ""},
                {"kin_zei11", "252,000"},
                {"kin_zei15", "54,000"},
                {"kin_zei07", ""}}},
              {"relief by floor area, above the tax",
               {{"E_KIN_05", "10,000,000"}, {"E_MENSEKI_1", "80"}, {"E_02", "2,000,000"}, {"E_MEN_TOTI", "200"}},
               {{"kin_zei04", ""}, {"kin_zei05", "18,000"}, {"kin_zei07", "28,800"}, {"kin_zei08", ""}}},
              {"relief for at most 200 ㎡",
               {{"E_MENSEKI_1", "180"}, {"E_02", "2,000,000"}, {"E_MEN_TOTI", "400"}},
               {{"kin_zei07", "18,000"}}},
              {"a reduction typed in full width",
               {{"E_KIN_05", "30,000,000"}, {"E_MENSEKI_1", "100"}, {"E_zei_ritu04", "２／３"}},
               {{"kin_zei13", "36,000"}}},
              {"reductions that are no part of the tax",
               {{"E_KIN_05", "30,000,000"}, {"E_MENSEKI_1", "100"}, {"E_zei_ritu04", "3/2"}, {"E_zei_ritu01", "0/0"}},
               {{"kin_zei09", ""}, {"kin_zei13", ""}}},
              {"divisions by zero",
               {{"E_KIN_05", "1000000"}, {"E_02", "10,000,000"}, {"kin_zei_s06", "-1"}, {"E_zei_ritu02", "1/0"}},
               {{"kin_zei07", ""}, {"kin_zei08", "90,000"}, {"kin_zei09", ""}, {"kin_zei10", ""}}},
          });
}

// The balances were worked out apart from this code: the principal of each payment from the closed form of a level
// loan (the payment times (1 + r)^-(N - i + 1)), or the loan over its number of payments, each rounded to the yen.
TEST(FundingTaxes, YearEndBalance) {
    const auto handed_over = [](const char* method, const char* month) {
        return Figures{
            {"RadioGroup1", method}, {"kin_kariire01", "3000"}, {"kin_hensai_01", "2000"}, {"TUKI15", month}};
    };
    const auto all_monthly = [](const char* method, const char* years, const char* month) {
        return Figures{{"RadioGroup1", method}, {"kin_kariire01", "3500"}, {"kin_nen_01", years}, {"TUKI15", month}};
    };
    check({&Calculator::calculate_loans, &Calculator::calculate_taxes},
          {
              {"level, no month",
               handed_over("元利金等", ""),
               {{"kin_zei17", "29,837,910"}, {"kin_syutoku_genzei", "298,000"}}},
              {"level, with a bonus", handed_over("元利金等", "5"), {{"kin_zei17", "29,594,532"}}},
              {"level, without", handed_over("元利金等", "6"), {{"kin_zei17", "29,756,807"}}},
              {"level, nine months",
               all_monthly("元利金等", "20", "3"),
               {{"kin_zei17", "33,799,182"}, {"kin_syutoku_genzei", "337,000"}}},
              {"equal principal, no month",
               handed_over("元金均等", ""),
               {{"kin_zei17", "29,809,524"}, {"kin_syutoku_genzei", "298,000"}}},
              {"equal principal, with a bonus", handed_over("元金均等", "5"), {{"kin_zei17", "29,523,810"}}},
              {"equal principal, without", handed_over("元金均等", "6"), {{"kin_zei17", "29,714,286"}}},
              {"equal principal, nine months",
               all_monthly("元金均等", "20", "3"),
               {{"kin_zei17", "33,687,503"}, {"kin_syutoku_genzei", "336,000"}}},
              {"equal principal, eleven months and a bonus",
               handed_over("元金均等", "1"),
               {{"kin_zei17", "29,333,334"}, {"kin_syutoku_genzei", "293,000"}}},
              {"capped",
               {{"kin_kariire01", "4500"}, {"TUKI15", "12"}},
               {{"kin_zei17", "45,000,000"}, {"kin_syutoku_genzei", "400,000"}}},
              {"equal principal, a short term",
               {{"RadioGroup1", "元金均等"}, {"kin_kariire01", "100"}, {"kin_nen_01", "0.1"}, {"TUKI15", "1"}},
               {{"kin_zei17", ""}}},
              {"a short term", {{"kin_kariire01", "100"}, {"kin_nen_01", "0.1"}, {"TUKI15", "1"}}, {{"kin_zei17", ""}}},
              {"no loan", {{"kin_zei17", "1"}}, {{"kin_zei17", ""}, {"kin_syutoku_genzei", "0"}}},
          });
}

TEST(FundingSchedule, Payments) {
    const auto with_funds = [](const char* own) {
        return Figures{{"E_KIN_KENSETU", "31,500,000"}, {"E_KIN_TAX", "3,150,000"}, {"kin_temoti", own}};
    };
    check({&Calculator::calculate_payments},
          {
              {"own funds run out",
               with_funds("10,000,000"),
               {{"kin_s_09", "30"},
                {"kin_siharai02_2", "500,000"},
                {"kin_siharai03_2", "6,930,000"},
                {"kin_siharai03_3", ""},
                {"kin_siharai04_2", "2,570,000"},
                {"kin_siharai04_3", "4,360,000"},
                {"kin_siharai05", "10,390,000"},
                {"kin_siharai06", ""},
                {"kin_siharai11_2", ""},
                {"kin_siharai11_3", "10,400,000"}}},
              {"negative funds",
               with_funds("-100"),
               {{"kin_siharai02_2", "-100"}, {"kin_siharai02_3", "500,100"}, {"kin_siharai03_2", ""}}},
              {"shares above 100",
               {{"E_KIN_KENSETU", "10,000,000"}, {"kin_s_08", "40"}},
               {{"kin_s_09", "-10"},
                {"kin_siharai10", "4,000,000"},
                {"kin_siharai11", "-1,000,000"},
                {"kin_siharai11_3", ""}}},
          });
}

TEST(FundingSchedule, MilestonesFollowEachOther) {
    const QDate today{2024, 3, 9};
    Plan plan;
    plan.set_date(8, {"2024", "4", "1"});
    chain_milestones(plan, 8, today);
    expect_figures(
        plan, {{"HI09", "16"}, {"TUKI10", "5"}, {"HI10", "6"}, {"NEN15", "2024"}, {"TUKI15", "7"}, {"HI15", "30"}});

    plan.set_text("HI09", "20");
    chain_milestones(plan, 9, today);
    const Figures moved{{"kin_kikan01", "19"}, {"HI10", "10"}, {"TUKI15", "8"}, {"HI15", "3"}};
    expect_figures(plan, moved);

    plan.set_text("NEN09", "0");
    chain_milestones(plan, 9, today);
    expect_figures(plan, moved);

    enter(plan, {{"NEN09", "2024"}, {"HI09", ""}, {"kin_kikan03", ""}});
    chain_milestones(plan, 9, today);
    expect_figures(plan, {{"HI09", "9"}, {"kin_kikan01", "8"}, {"HI10", "29"}, {"HI11", "29"}});
}

}  // namespace
}  // namespace salesassist::funding
