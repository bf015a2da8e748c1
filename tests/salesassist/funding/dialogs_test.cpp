#include "../sales_office.h"
#include "platform/db/transaction.h"

namespace salesassist::funding {
namespace {

struct SalesTalkDialogs : SalesOffice {
    sys::FixedClock clock{QDate{2025, 6, 15}};

    void simulate(const std::function<void()>& script) {
        expect_dialog("Form_hensai", [&] {
            script();
            press(Qt::Key_Escape);
        });
        click("SpeedButton13");
    }

    void talk_about(const QString& topic, const std::function<void()>& script) {
        expect_dialog("Form_QA", [&] {
            script();
            screenshot(topic);
            click("BitBtn5");
        });
        click(topic);
    }
};

TEST_F(SalesTalkDialogs, TheSimulationFollowsTypingAndKeepsItsTerms) {
    fill_in({{"E_KIN_13", "500"}, {"E_YATIN", "8"}});
    simulate([&] {
        EXPECT_EQ(focused(), "NEN01");
        EXPECT_TRUE(find("Label56").isVisible());
        expect_shown({{"KIN_RITU_1", "0.910"}, {"KIN_yachin", "80,000"}, {"hensaikin", "1,250,000"}});
        screenshot("simulation");
        type("S55\n6\n15\n");
        expect_shown({{"NEN01", "1980"}, {"E_TOSI", "45"}, {"hensainensuu", "30"}});
        EXPECT_EQ(focused(), "hensainensuu");

        fill_in({{"hensainensuu", "35"}, {"KIN_RITU_1", "1.4"}, {"KIN_bou_hen", "100000"}});
        expect_shown({{"KIN_bou_hen", "100,000"}, {"kariire", "34,600,000"}, {"kariire2", "33,800,000"}});
        fill_in({{"KIN_RITU_1", "1.375"}, {"SaNumEdit2", "0.25"}});
        // Full-width digits are the number they spell.
        fill("hiritu", "３０");
    });
    EXPECT_THAT(rows("select P_NO, INT_01, INT_02, INT_03, INT_04, DOUBLE_01, DOUBLE_02, DOUBLE_03 from MAS_SOVAN_X2"),
                ElementsAre("0|35|30|50|NULL|1.375|0.25|0.5"));

    simulate([&] { expect_shown({{"NEN01", "1980"}}); });
    window->desk().clear();
    simulate([&] { expect_shown({{"NEN01", ""}, {"E_TOSI", ""}, {"KIN_yachin", ""}, {"kariire", ""}}); });

    restart();
    simulate([&] { expect_shown({{"SaNumEdit2", "0.25"}, {"KIN_RITU_1", "0.910"}}); });
}

// The company shares one row of terms: closing stores what this PC has changed, and keeps what another PC has stored
// since the dialog was opened; a term that both have changed is this PC's to type again.
TEST_F(SalesTalkDialogs, TermsThatAnotherPcSavedSinceTheDialogOpenedAreKept) {
    const auto terms = [&] { return rows("select INT_01, INT_02 from MAS_SOVAN_X2 where P_NO = 0"); };
    simulate([&] { fill_in({{"hensainensuu", "30"}, {"hiritu", "30"}}); });
    EXPECT_THAT(terms(), ElementsAre("30|30"));
    simulate([&] {
        shared().run("update MAS_SOVAN_X2 set INT_02 = 25 where P_NO = 0");
        fill("hensainensuu", "35");
    });
    EXPECT_THAT(terms(), ElementsAre("35|25"));
    simulate([&] {
        shared().run("update MAS_SOVAN_X2 set INT_02 = 20 where P_NO = 0");
        fill_in({{"hensainensuu", "33"}, {"hiritu", "40"}});
        expect_error(
            "この画面の入力は、他のパソコンで保存されています。\nこのパソコンで変えたものは保存していません。");
    });
    EXPECT_THAT(terms(), ElementsAre("35|20"));
    simulate([&] { expect_shown({{"hiritu", "20"}}); });
}

TEST_F(SalesTalkDialogs, TheTermsAreSavedOnClosingWhollyOrNotAtAll) {
    simulate([&] { fill_in({{"hensainensuu", "35"}, {"KIN_RITU_1", "1.375"}}); });
    const auto terms = [&] { return rows("select * from MAS_SOVAN_X2 order by P_NO"); };
    const QStringList before = terms();
    EXPECT_GT(fail_each_write(
                  window->shared(), [&] { simulate([&] {
                                              fill_in({{"KIN_RITU_1", "1.5"}});
                                          }); },
                  [&] { EXPECT_EQ(terms(), before); }),
              2);
    EXPECT_NE(terms(), before);
}

TEST_F(SalesTalkDialogs, ATermThatItsColumnCannotHoldKeepsWhatWasStoredForIt) {
    const auto kept = [&] {
        return rows("select P_NO, INT_01, INT_02, INT_03, DOUBLE_02 from MAS_SOVAN_X2 order by 1")
               << rows("select INT_02, INT_03, DOUBLE_03 from MAS_SOVAN_X2 where P_NO = 1");
    };
    simulate([&] {
        fill_in({{"hensainensuu", "30"}, {"SaNumEdit4", "60"}, {"SaNumEdit2", "0.5"}});
        click("SpeedButton1");
        talk_about("step01", [&] { fill_in({{"NEN_97", "7"}, {"NEN_98", "41"}, {"KIN_RITU_2", "1.5"}}); });
    });
    ASSERT_THAT(kept(), ElementsAre("0|30|25|60|0.5", "1|35|7|41|84000", "7|41|1.5"));

    simulate([&] {
        // Full-width digits are shown as the number that is kept once the field is left.
        fill("hiritu", "２０\n");
        expect_shown({{"hiritu", "20"}});
    });
    EXPECT_THAT(kept(), ElementsAre("0|30|20|60|0.5", "1|35|7|41|84000", "7|41|1.5"));
}

TEST_F(SalesTalkDialogs, ClosingTheComparisonsRefusesAnInputThatItsRowCannotKeep) {
    const auto kept = [&] { return rows("select * from MAS_SOVAN_X2 where P_NO = 1"); };
    simulate([&] {
        click("SpeedButton1");
        for (const auto& [topic, field, typed, refusal] :
             {std::tuple{"step01", "NEN_97", "7年", "「これまでの賃貸年数」には数値を入力してください。"},
              {"step01", "NEN_98", "40.5", "「これからの賃貸年数」には整数を入力してください。"},
              {"step01", "KIN_RITU_2", "?", "「家賃上昇率　年　％」には数値を入力してください。"},
              {"step01", "KIN_YACHIN", "84000.5", "「家賃＋駐車場＋共益費」には整数を入力してください。"},
              {"step04", "SaNumEdit3", "45.5", "「坪単価（他社の安い住宅）」には整数を入力してください。"},
              {"step05", "KIN_RITU_1_5", "120", "「土地価格の上昇率　年　％」には0から100までの数を入力してください。"},
              // The future rate is named by its line and by the heading of buying later over its column.
              {"step05", "KIN_RITU_1_4", "120",
               "「金利（5年後購入した場合）」には0から100までの数を入力してください。"},
              // What no column keeps is shown again at the next opening all the same.
              {"step02", "KIN_MANSYON", "-5", "「マンションの価格」には0から"},
              {"step05", "nennrei_3", "abc", "「お客様の年齢」には数値を入力してください。"}}) {
            talk_about(topic, [&] {
                const QStringList before = kept();
                fill(field, typed);
                expect_error(refusal);
                press(Qt::Key_Escape);
                EXPECT_EQ(focused(), field);
                EXPECT_EQ(kept(), before);
                fill(field, "2");
            });
        }
        // Full-width digits are the number they spell, shown as it is kept once the field is left.
        talk_about("step04", [&] {
            fill("SaNumEdit1", "３６\n");
            expect_shown({{"SaNumEdit1", "36"}});
        });
    });
    EXPECT_THAT(rows("select INT_02, INT_03, INT_05, INT_07, DOUBLE_02, DOUBLE_03, DOUBLE_05 from MAS_SOVAN_X2 "
                     "where P_NO = 1"),
                ElementsAre("2|2|36|2|2|2|2"));
}

TEST_F(SalesTalkDialogs, NoFigureIsShownFromWhatClosingRefuses) {
    fill("E_KIN_13", "500");
    simulate([&] {
        // No customer was born in the year 99.
        fill_in({{"hensainensuu", "30"}, {"NEN01", "99\n6\n15\n"}});
        expect_shown({{"E_TOSI", ""}, {"hensainensuu", "30"}});
        fill("hensainensuu", "-5");
        focus("hiritu");
        expect_shown({{"kariire", ""}, {"kariire2", ""}});
        fill("hensainensuu", "30");
        focus("hiritu");
        EXPECT_NE(text("kariire"), "");
        fill("KIN_yachin", "80000");
        for (const auto& [field, typed, blank, refusal] :
             {std::tuple{"KIN_nensyuu1", "-500", "nensyuu3", "「税込年収」には0から"},
              {"SaNumEdit6", "500", "KIN_yachin_kei",
               "「あと　年済みつづけたとしたら」には0から100までの数を入力してください。"}}) {
            SCOPED_TRACE(field);
            fill(field, typed);
            focus("hiritu");
            EXPECT_EQ(text(blank), "");
            click("SpeedButton1");
            expect_error(refusal);
            press(Qt::Key_Escape);
            fill(field, "40");
            focus("hiritu");
            EXPECT_NE(text(blank), "");
        }

        click("SpeedButton1");
        for (const auto& [topic, field, typed, blank, refusal] :
             {std::tuple{"step01", "NEN_97", "-5", "KIN_SIHARAI_YACHIN",
                         "「これまでの賃貸年数」には0から100までの数を入力してください。"},
              {"step01", "NEN_98", "99999", "KIN_YACHIN_KEI",
               "「これからの賃貸年数」には0から100までの数を入力してください。"},
              {"step04", "nennrei", "200", "nennrei_1", "「お客様の年齢」には0から120までの数を入力してください。"},
              {"step04", "SaNumEdit1", "10000", "KIN_KENCHIKU_1",
               "「予定の床面積」には0から9999までの数を入力してください。"},
              {"step05", "E_NEN_00", "-5", "KIN_ATAMA", "「あと　年」には0から100までの数を入力してください。"},
              // The like fields of the other pages, which take the kept terms but are typed over for one talk.
              {"step02", "NEN_96_2", "-5", "KIN_HARAI_2", "「返済年数」には0から100までの数を入力してください。"},
              {"step02", "KIN_RITU_2_2", "-1", "KIN_HARAI_2",
               "「共益費の上昇率　年　％」には0から100までの数を入力してください。"},
              {"step05", "NEN_95", "-5", "KIN_KEI_2", "「返済年数」には0から100までの数を入力してください。"},
              {"step05", "KIN_RITU_1_3", "120", "KIN_KEI_2",
               "「金利（今すぐ購入した場合）」には0から100までの数を入力してください。"},
              {"step05", "KIN_yachin2", "-85000", "KIN_KEI_2_2", "「家賃＋駐車場＋共益費」には0から"},
              {"step05", "KIN_ATAMA", "-500", "KIN_KEI_2_2", "「頭金」には0から"}}) {
            SCOPED_TRACE(field);
            talk_about(topic, [&] {
                const QString shown = text(field);
                fill(field, typed);
                EXPECT_EQ(text(blank), "");
                expect_error(refusal);
                press(Qt::Key_Escape);
                EXPECT_EQ(focused(), field);
                fill(field, shown);
                EXPECT_NE(text(blank), "");
            });
        }
    });
    EXPECT_THAT(rows("select INT_02, INT_03 from MAS_SOVAN_X2 where P_NO = 1"), ElementsAre("5|40"));
}

TEST_F(SalesTalkDialogs, TheComparisonsAreTitledByTheirMenu) {
    simulate([&] {
        click("SpeedButton1");
        talk_about("step01", [&] { EXPECT_EQ(ui::front_window()->windowTitle(), "不安疑問にお答えします！"); });
    });
}

TEST_F(SalesTalkDialogs, AnAmountTakesItsSeparatorsOnlyOnceItIsAWholeNumber) {
    simulate([&] {
        click("SpeedButton1");
        talk_about("step02", [&] {
            for (const auto& [typed, shown] :
                 {std::pair{"1234567", "1,234,567"}, {"-5", "-5"}, {"1234.5", "1,234.5"}}) {
                fill("KIN_MANSYON", typed);
                expect_shown({{"KIN_MANSYON", shown}});
            }
        });
    });
}

TEST_F(SalesTalkDialogs, ClosingRefusesATermThatItsRowCannotKeep) {
    simulate([&] { fill("hensainensuu", "30"); });
    const auto terms = [&] { return rows("select * from MAS_SOVAN_X2 order by P_NO"); };
    const QStringList before = terms();
    simulate([&] {
        // From the menu page too: the refusal brings the simulation back.
        for (const auto& [field, typed, refusal] :
             {std::tuple{"hensainensuu", "35.5", "「返済年数」には整数を入力してください。"},
              {"hiritu", "120", "「返済比率」には0から100までの数を入力してください。"},
              {"KIN_RITU_1", "abc", "「金利」には数値を入力してください。"},
              {"SaNumEdit2", "-1", "「もしも今の金利が　％上がったら」には0から100までの数を入力してください。"},
              {"SaNumEdit4", "12.5", "「今この低金利を生かせば坪単価　万円」には整数を入力してください。"},
              {"SaNumEdit5", "x", "「家賃上昇率　年　％」には数値を入力してください。"}}) {
            fill(field, typed);
            click("SpeedButton1");
            expect_error(refusal);
            press(Qt::Key_Escape);
            EXPECT_EQ(focused(), field);
            EXPECT_EQ(terms(), before);
            fill(field, "1");
        }
        fill_in({{"SaNumEdit2", "2\n"}, {"SaNumEdit4", "１２\n"}});
        expect_shown({{"SaNumEdit2", "2.0"}, {"SaNumEdit4", "12"}});
    });
    EXPECT_THAT(rows("select INT_01, INT_02, INT_03, DOUBLE_01, DOUBLE_02, DOUBLE_03 from MAS_SOVAN_X2 where P_NO = 0"),
                ElementsAre("1|1|12|1|2|1"));
}

TEST_F(SalesTalkDialogs, AWholeTermClosedByEscapeWhileItIsTypedIsKeptAsTheNumberItSpells) {
    // Escape closes each dialog from within the field being typed, which is never left.
    simulate([&] { fill("hensainensuu", "30.0"); });
    simulate([&] {
        click("SpeedButton1");
        talk_about("step01", [] {});
        expect_dialog("Form_QA", [&] {
            fill("NEN_97", "7.0");
            press(Qt::Key_Escape);
        });
        click("step01");
        talk_about("step01", [&] { expect_shown({{"NEN_97", "7"}}); });
    });
    EXPECT_THAT(rows("select P_NO, INT_01, INT_02 from MAS_SOVAN_X2 order by 1"), ElementsAre("0|30|25", "1|35|7"));
}

TEST_F(SalesTalkDialogs, EachDoubtHasItsPage) {
    fill_in({{"NEN99", "1983\n1\n1\n"}, {"E_KIN_15", "100"}});
    simulate([&] {
        click("SpeedButton1");
        screenshot("menu");
        talk_about("step01", [&] {
            EXPECT_EQ(focused(), "NEN_97");
            fill("KIN_RITU_1", "1.375\n");
            focus("KIN_RITU_1");
            fill("NEN_97", "10");
            expect_shown({{"NEN_96", "35"}, {"KIN_RITU_1", "1.375"}, {"KIN_SIHARAI_YACHIN", "10,080,000"}});
        });
        talk_about("step02", [&] {
            EXPECT_EQ(focused(), "KIN_MANSYON");
            fill_in({{"KIN_RITU_1_2", "1.35"}, {"KIN_KYOUEKI", "32000"}});
            expect_shown({{"KIN_KYOUEKI", "32,000"}, {"KIN_HARAI_3", "48,636,281"}});
        });
        talk_about("step04", [&] {
            type("40");
            expect_shown({{"nennrei_1", "65"}});
        });
        talk_about("step05", [&] {
            EXPECT_FALSE(find("Label145").isVisible());
            expect_shown({{"KIN_ATAMA", "280"}, {"NEN_93", "82"}});
            fill("KIN_ATAMA", "180");
            expect_shown({{"KIN_yachin2", "84,000"}, {"KIN_KEI_2_2", "5,892"}});
            fill("E_NEN_00", "2");
            expect_shown(
                {{"Label126", "2年後購入した場合"}, {"KIN_TATE_2", "3,518"}, {"KIN_ATAMA", "172"}, {"NEN_93", "79"}});
        });
        talk_about("step06", [&] { EXPECT_TRUE(find("Label145").isVisible()); });
        for (const auto& [topic, title] :
             {std::pair{"step03", "Label24"}, {"step07", "Label29"}, {"step08", "Label30"}}) {
            talk_about(topic, [this, heading = title] { EXPECT_TRUE(find(heading).isVisible()); });
        }
    });
    EXPECT_THAT(rows("select P_NO, INT_01, INT_02, DOUBLE_02 from MAS_SOVAN_X2 order by 1"),
                ElementsAre("0|35|25|1", "1|35|10|84000"));
}

}  // namespace
}  // namespace salesassist::funding
