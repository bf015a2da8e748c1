#include "figures.h"
#include "salesassist/rules/funding/comparisons.h"
#include "salesassist/rules/funding/simulation.h"

namespace salesassist::funding {
namespace {

TEST(SalesTalk, Simulation) {
    check_examples(
        simulation_sheet, simulate,
        {
            {"the usual terms",
             {{"KIN_nensyuu1", "500"}, {"KIN_yachin", "80,000"}},
             {{"hensaikin", "1,250,000"},
              {"kariire", "34,600,000"},
              {"kariire2", "28,300,000"},
              {"kariire3", "24,200,000"},
              {"SaNumEdit1", "4,100,000"},
              {"SaNumEdit3", "16"},
              {"kariire4", "26,600,000"},
              {"KIN_yachin_kei", "42,392,492"}}},
            {"a bonus, and a steady rent",
             {{"KIN_bou_hen", "100,000"}, {"KIN_yachin", "80,000"}, {"SaNumEdit5", ""}},
             {{"kariire2", "33,800,000"}, {"SaNumEdit5", "0"}, {"KIN_yachin_kei", "38,400,000"}}},
            {"no interest",
             {{"KIN_nensyuu1", "480"}, {"KIN_RITU_1", ""}},
             {{"kariire", "42,000,000"}, {"kariire2", ""}}},
            {"no term",
             {{"KIN_nensyuu1", "480"}, {"hensainensuu", "0"}, {"kariire", "1"}},
             {{"kariire", ""}, {"kariire2", ""}}},
            {"nothing stays of earlier results",
             {{"SaNumEdit2", ""}, {"hensaikin", "1"}, {"kariire", "1"}, {"SaNumEdit3", "1"}, {"KIN_yachin_kei", "1"}},
             {{"hensaikin", ""}, {"kariire", ""}, {"SaNumEdit3", ""}, {"KIN_yachin_kei", ""}}},
        });
}

TEST(SalesTalk, AgeAndTerm) {
    const auto born = [](const char* year, const char* day) {
        return Figures{{"NEN01", year}, {"TUKI01", "6"}, {"HI01", day}};
    };
    check_examples(
        simulation_sheet,
        [](Sheet& sheet) {
            derive_age_and_term(sheet, {2025, 6, 15});
        },
        {
            {"tomorrow", born("1980", "16"), {{"E_TOSI", "44"}, {"hensainensuu", "31"}}},
            {"today", born("1980", "15"), {{"E_TOSI", "45"}, {"hensainensuu", "30"}}},
            {"young, without a day", born("2000", ""), {{"HI01", "30"}, {"E_TOSI", "24"}, {"hensainensuu", "35"}}},
        });
}

TEST(SalesTalk, Renting) {
    check_examples(
        comparison_sheet, compare_with_renting,
        {
            {"a rising rent",
             {},
             {{"kariire4", "28,200,000"},
              {"KIN_SIHARAI_KEI", "35,280,000"},
              {"KIN_SIHARAI_YACHIN", "5,040,000"},
              {"KIN_YACHIN_KEI", "49,277,466"},
              {"KIN_YACHIN_2", "125,065"},
              {"KIN_SHAKIN", "38,100,000"}}},
            {"a half-typed rise",
             {{"KIN_RITU_2", "."}},
             {{"KIN_YACHIN_KEI", "40,320,000"}, {"KIN_SAGAKU", "5,040,000"}}},
            {"no years", {{"NEN_98", ""}, {"KIN_YACHIN_KEI", "1"}}, {{"KIN_YACHIN_KEI", ""}, {"KIN_SHAKIN", ""}}},
        });
}

TEST(SalesTalk, Condominium) {
    check_examples(comparison_sheet, compare_with_condominium,
                   {
                       {"rising fees",
                        {{"KIN_KYOUEKI", "32000"}},
                        {{"KIN_HARAI_1", "32,639,040"},
                         {"KIN_HARAI_2", "15,997,241"},
                         {"KIN_HARAI_3", "48,636,281"},
                         {"KIN_HARAI_4", "38,800,000"},
                         {"KIN_HARAI_5", "45,000"}}},
                       {"steady fees alone",
                        {{"KIN_MANSYON", ""}, {"KIN_RITU_2_2", ""}, {"KIN_KYOUEKI", "32,150"}},
                        {{"KIN_HARAI_1", ""}, {"KIN_HARAI_3", "13,503,000"}, {"KIN_HARAI_5", "33,000"}}},
                       {"no fees", {{"KIN_KYOUEKI", ""}, {"KIN_HARAI_5", "1"}}, {{"KIN_HARAI_5", ""}}},
                   });
}

TEST(SalesTalk, CheapHouse) {
    check_examples(comparison_sheet, compare_with_cheap_house,
                   {
                       {"the usual houses",
                        {},
                        {{"KIN_KENCHIKU_1", "2,450"},
                         {"KIN_KENCHIKU_3", "98"},
                         {"KIN_KENCHIKU_4", "32"},
                         {"nennrei_1", "60"},
                         {"nennrei_2", "85"},
                         {"SaNumEdit9", "0"},
                         {"SaNumEdit10", "630"}}},
                       {"no service life",
                        {{"SaNumEdit6", "0"}, {"KIN_KENCHIKU_4", "1"}},
                        {{"KIN_KENCHIKU_4", ""}, {"SaNumEdit10", ""}}},
                   });
}

TEST(SalesTalk, Waiting) {
    check_examples(comparison_sheet, [](Sheet& sheet) { compare_with_waiting(sheet, 0); },
                   {
                       {"five years",
                        {{"nennrei_3", "40"}},
                        {{"Label126", "5年後購入した場合"},
                         {"KIN_TATE_2", "3,571"},
                         {"KIN_ATAMA", "180"},
                         {"KIN_KEI_2", "4,410"},
                         {"KIN_KEI_2_2", "5,898"},
                         {"KIN_SAGAKU_2", "1,488"},
                         {"KIN_SON", "248,000"},
                         {"NEN_94", "75"},
                         {"NEN_93", "80"}}},
                       {"no age", {}, {{"NEN_94", ""}, {"NEN_93", ""}, {"KIN_KEI_2", "4,410"}}},
                       {"no wait, no rise",
                        {{"E_NEN_00", "0"}, {"KIN_RITU_1_6", ""}},
                        {{"KIN_TATE_2", "3,500"}, {"KIN_SAGAKU_2", "966"}, {"KIN_SON", ""}}},
                       {"no loan today",
                        {{"KIN_RITU_1_3", ""}},
                        {{"KIN_KEI_2", ""}, {"KIN_KEI_2_2", "5,898"}, {"KIN_SAGAKU_2", ""}}},
                   });
}

}  // namespace
}  // namespace salesassist::funding
