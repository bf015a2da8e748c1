#include "estimator.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace estimating {
namespace {

using Answer = test::Driver::Answer;

TEST(Levels, AnEstimateTypedByKeyboardRollsUpToTheCoverAndSurvivesARestart) {
    Estimator user;
    user.fill("E_KOUJI_NAME", "山田邸");
    user.fill("E_BIKOU26", "別途工事あり");
    user.press(F6);
    user.type("木工事\n");
    user.press(F6);
    user.type("構造材\n");
    user.press(F6);
    user.type_line("柱", "12.345", "本", "3333.9");
    user.type_line("金物", "100", "個", "1.15");
    user.type_line("運搬", "10", "%", "12345");
    EXPECT_THAT(user.column("見積金額"), ElementsAre("41,129", "100", "1,234", ""));
    EXPECT_EQ(user.text("E_KIN_MITU3"), "42,463");
    user.press(F5);
    user.press(F5);
    user.press(Qt::Key_Down);
    user.type_line("諸経費", "5", "％", "42463");
    user.type_line("印紙", "1", "枚", "2000");
    user.double_click_cell(3, "KU_TAX");
    user.press(F5);

    EXPECT_THAT(user.outline("NAME01, M_KAZU, TAN, KIN_04, KAMOKU"),
                ElementsAre("木工事|1|式|42463|9999", "構造材|1|式|42463|9998", "柱|12.34|本|41129|0",
                            "金物|100|個|100|0", "運搬|10|%|1234|0", "諸経費|5|％|2123|0", "印紙|1|枚|2000|0"));
    const QStringList figures{"E_KIN_01", "E_KAZEI_KIN", "E_KIN_03", "E_KIN_04"};
    EXPECT_THAT(user.texts(figures), ElementsAre("46,586", "44,586", "4,459", "51,045"));
    user.choose("ComboBox3", "切り捨て");
    EXPECT_EQ(user.text("E_KIN_04"), "51,044");
    user.choose("ComboBox3", "単価内税");
    EXPECT_THAT(user.texts({"E_ZEI_RITU", "E_KIN_04"}), ElementsAre("0", "46,586"));
    user.choose("ComboBox3", "切り上げ");
    user.fill("E_KIN_04", "46000\n");
    EXPECT_THAT(user.texts({"E_KIN_02", "E_KIN_03", "E_KIN_04"}), ElementsAre("4,587", "4,000", "45,999"));

    // Closed in the middle of a cell, two levels down.
    user.go_down(3);
    user.click_cell(2, "KIN_02");
    user.type("2");
    user.window->close();
    user.restart();
    EXPECT_THAT(user.texts({"E_KOUJI_NAME", "E_BIKOU26", "E_KIN_01", "E_KIN_02", "ComboBox3"}),
                ElementsAre("山田邸", "別途工事あり", "46,686", "4,587", "切り上げ"));
    EXPECT_THAT(user.work_rows("select count(*) from DAT_MITUMORI_M where M_NO = 0"), ElementsAre("7"));
}

TEST(Levels, LinesUnderBlankParentsGetPlaceholdersThatCount) {
    Estimator user;
    user.open_page("内訳書");
    user.open_page("明細書");
    user.type_line("釘", "3", "箱", "1000000000");
    user.open_cover();
    EXPECT_THAT(user.outline("NAME01, KIN_04, KAMOKU"),
                ElementsAre("内訳|3000000000|9999", "集計|3000000000|9998", "釘|3000000000|0"));
    EXPECT_EQ(user.text("E_KIN_01"), "3,000,000,000");
}

TEST(Levels, ADetailLineOfARemarkAUnitOrAPriceAloneIsKeptAsThePageIsLeft) {
    const struct {
        const char* field;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"NAME03", "別途", "別途|NULL|NULL"}, {"TAN", "本", "NULL|本|NULL"}, {"KIN_02", "1200", "NULL|NULL|1200"}};
    for (const auto& line : cases) {
        SCOPED_TRACE(line.field);
        Estimator user;
        user.open_page("内訳書");
        user.open_page("明細書");
        user.click_cell(1, line.field);
        user.type(QString{line.typed} + "\n");
        user.open_cover();
        EXPECT_THAT(user.work_rows("select NAME03, TAN, KIN_02 from M_2W where S_KUBUN > 0"), ElementsAre(line.kept));
    }
}

TEST(Levels, AnEmptiedPageUnmarksItsParentButKeepsItsPricesAndAnAccountItem) {
    Lines lines = small_house();
    lines.back().KAMOKU = 301;
    Estimator user{lines};
    user.press(F6);
    user.click_cell(3, "NAME01");
    user.press(F6);
    user.press(F5);
    user.click_cell(2, "NAME01");
    user.press(F6);
    user.delete_rows();
    user.open_cover();
    EXPECT_THAT(user.work_rows("select NAME01, KIN_04, KAMOKU from M_2W where L_KUBUN > 1 order by L_KUBUN"),
                ElementsAre("木工|40000|NULL", "諸経費|500|301"));
}

TEST(Levels, ParentsMoveWithThePageRegisteredUnderTheOldOne) {
    Estimator user{small_house()};
    user.go_down(3);
    user.click_cell(1, "KIN_02");
    user.type("1500");
    user.click("DBNavigator4_next");
    EXPECT_THAT(user.column("NAME01"), ElementsAre("柱"));
    EXPECT_THAT(user.texts({"DBEdit1", "DBEdit71"}), ElementsAre("木工", "構造"));

    user.expect_dialog("Form_L", [&] {
        user.press(Qt::Key_Down);
        user.press(Qt::Key_Escape);
    });
    user.expect_message("中項目のデーターが有りません。");
    user.double_click("DBEdit1");
    EXPECT_EQ(user.focused(), "DBGrid1");
    EXPECT_THAT(user.column("見積金額"), ElementsAre("4,100", "40,000", "500"));
    EXPECT_EQ(user.page().dataset().record_number(), 3);
}

TEST(Levels, ASubtotalIsNoParentAndTheRefusalLosesNoEdit) {
    Estimator user{small_house()};
    user.press(F6);
    user.click_cell(3, "KIN_02");
    user.type("700");
    user.press(Shift + F7);
    user.expect_message("集計表が小計行です。");
    user.press(F6);
    user.expect_message("小計行の下には明細を作れません。");
    user.type("a");
    user.press(F5);
    EXPECT_THAT(user.column("見積金額"), ElementsAre("3,600", "40,000", "43,600", "700"));
    EXPECT_EQ(user.text("E_KIN_MITU1"), "44,300");
}

TEST(Levels, ALinesAmountIsItsOwnInItsSubtotalInARateChangeAndOnTheCoverWhicheverWayTheyAreReached) {
    Estimator user;
    user.press(F6);
    user.type("土工事\n");
    user.press(F6);
    user.type("掘削\n");
    user.press(F6);
    user.type_line("値引", "2.5", "m", "-333");
    user.type_line("根切", "10", "m", "405");
    user.press(Shift + F7);
    const auto expect_page = [&](const char* step, const char* amount = "見積金額") {
        EXPECT_THAT(user.column(amount), ElementsAre("-832", "4,050", "3,218")) << step;
    };
    const auto expect_cover = [&](const char* step, const char* amount = "E_KIN_01") {
        EXPECT_EQ(user.text(amount), "3,218") << step;
    };
    const auto change_rate = [&](const char* mode, const char* question) {
        user.expect_dialog("Form_kakeritu", [&user, mode, question] {
            user.fill(QString{"E_RITU_"} + mode, "100");
            user.expect_question(question, Answer::yes);
            user.click(QString{"SB_"} + mode);
        });
    };
    expect_page("typed");
    user.press(F5);
    user.press(F6);
    expect_page("registered");

    // A rate change of 100 %, from the breakdown page and from the cover, changes no amount, and the cost that is
    // copied from the price is its amount too.
    user.press(F5);
    change_rate("1", "見積から掛け率で見積金額を");
    user.press(Shift + F9);
    user.open_cover();
    expect_cover("after the breakdown's rate change");
    change_rate("2", "見積から掛け率で実行予算を");
    user.control(Qt::Key_K);
    expect_cover("after the cover's rate change", "E_KIN_05");
    user.go_down(3);
    user.show_all_columns();
    expect_page("after the rate changes");
    expect_page("after the rate changes", "実行金額");
    user.open_cover();
    expect_cover("after the details were registered again");
    expect_cover("after the details were registered again", "E_KIN_05");
    EXPECT_THAT(user.outline("NAME01, KIN_04, KIN_03"),
                ElementsAre("土工事|3218|3218", "掘削|3218|3218", "値引|-832|-832", "根切|4050|4050",
                            "----------------------------------------|3218|3218"));
}

TEST(Levels, AFailedPageChangeKeepsThePageAndTheEstimate) {
    Estimator user{small_house()};
    user.go_down(3);
    user.click_cell(1, "KIN_02");
    user.type("1500\n");
    const QStringList before = user.outline();
    bool registered = false;
    user.fail_each_write(
        user.local(), [&] { user.open_cover(); },
        [&] {
            registered |= user.outline() != before;
            user.focus("DBGrid3");
            EXPECT_THAT(user.column("KIN_02"), ElementsAre("1,500", "2,000"));
        });
    EXPECT_FALSE(registered);
    EXPECT_EQ(user.text("E_KIN_01"), "44,600");
}

TEST(Levels, ADatedRowRefusesEveryWayOfChangingItAlsoOnTheSummary) {
    Estimator user{small_house()};
    user.press(F6);
    user.click_cell(3, "E_DATE03");
    user.type(" ");
    user.press(F5);
    user.press(F6);
    const QStringList dated = test::row_texts(user.page());
    EXPECT_EQ(user.column("E_DATE03").back(), sys::today().toString("MM/dd"));

    user.click_cell(3, "KIN_02");
    user.type("9 \n");
    user.double_click_cell(3, "KU_TAX");
    user.double_click_cell(3, "M_KAZU");
    user.expect_question("行を削除しますか？", Answer::yes);
    user.expect_message("削除できません。");
    user.press(Shift + F4);
    EXPECT_EQ(test::row_texts(user.page()), dated);

    user.expect_question("全ての変更日付を空にして", Answer::yes);
    user.press(Shift + F11);
    user.press(F5);
    EXPECT_THAT(user.work_rows("select NAME01 from M_2W where E_DATE03 is not null"), IsEmpty());
}

TEST(Levels, TheCalculatorFillsBothQuantitiesAndRemembersItsFormula) {
    Estimator user{small_house()};
    user.press(F6);
    user.click_cell(1, "KIN_02");
    user.type(" ");  // the price of a parent is not the user's to set
    user.click_cell(3, "M_KAZU");
    user.expect_dialog("keisan_in", [&] { user.fill("Edit1", "10/3\n"); });
    user.type(" ");
    EXPECT_EQ(user.page().selected_field(), "TAN");
    EXPECT_THAT(user.work_rows("select M_KAZU, J_KAZU, KIN_04 from M_2W1 where CNT = 3"),
                ElementsAre("3.33|3.33|1665"));

    user.press(Qt::Key_Down);
    user.click_cell(4, "M_KAZU");
    user.expect_dialog("keisan_in", [&] {
        EXPECT_EQ(user.text("Edit1"), "10/3");
        user.press(Qt::Key_Escape);
    });
    user.type(" ");
}

TEST(Levels, TheViewsCycleAndFaceToFaceHidesEveryCost) {
    Estimator user{small_house()};
    // The key's caption and its hint name the same view, the one that it brings.
    const auto view_key = [&] {
        const auto& key = user.find<QPushButton>("SB09");
        return key.text() + "|" + key.toolTip();
    };
    EXPECT_EQ(view_key(), "→実行|実行予算書に画面を切り替えます。");
    user.press(F6);
    const auto shows_costs = [&] {
        return user.page().find_column("KIN_01") >= 0 || user.find("E_KIN_JITU1").isVisible();
    };
    user.press(F9);
    EXPECT_EQ(user.page().find_column("KIN_02"), -1);
    EXPECT_EQ(view_key(), "→見実|見積と実行予算を並べた画面に切り替えます。");
    user.press(F9);
    EXPECT_EQ(user.page().columns().size(), 19u);
    EXPECT_THAT(user.texts({"SB09", "E_KIN_ARARI1", "E_KIN_RITU1"}), ElementsAre("→見積", "22,050", "50.00%"));
    EXPECT_EQ(view_key(), "→見積|見積書に画面を切り替えます。");
    user.press(F9);
    user.press(F5);
    EXPECT_EQ(view_key(), "→見積|見積書に画面を切り替えます。");
    user.press(F6);

    user.press(Shift + F12);
    user.press(F9);
    user.press(Shift + F9);
    EXPECT_FALSE(shows_costs());
    EXPECT_EQ(sys::read_lines("対面モード.txt"), QStringList{"1"});
    user.restart();
    EXPECT_FALSE(sys::file_exists("対面モード.txt"));

    const sys::AssumedName light{"estimating_L"};
    user.restart();
    user.press(F6);
    user.press(Shift + F12);
    user.press(Shift + F12);
    user.press(F9);
    EXPECT_FALSE(shows_costs());
}

TEST(Levels, EachPageOffersItsKeysAndGreysOutTheCommandsThatThisSystemLacks) {
    Estimator user;
    struct Expected {
        const char* button;
        const char* caption;
        bool enabled;
    };
    const auto expect_keys = [&](std::initializer_list<Expected> keys) {
        for (const auto& [button, caption, enabled] : keys) {
            const auto& shown = user.find<QPushButton>(button);
            EXPECT_EQ(shown.text(), caption) << button;
            EXPECT_EQ(shown.isEnabled(), enabled) << button;
        }
    };
    expect_keys({{"SB02", "見積呼出", true},
                 {"SB08", "過去単価", false},
                 {"SB07", "", true},
                 {"SBS_01", "復 旧", false},
                 {"SBS_09", "掛率変更", true}});
    EXPECT_EQ(user.find<QPushButton>("SB02").toolTip(), "見積一覧表から見積を呼び出します。");
    user.press(F6);
    expect_keys({{"SB05", "↑表　題", true},
                 {"SB06", "内訳書↓", true},
                 {"SB08", "部材登録", false},
                 {"SB12", "ﾌｧｲﾙ読込", true},
                 {"SBS_01", "", true},
                 {"SBS_08", "部材ALL", false},
                 {"SBS_09", "掛率変更", true}});
    EXPECT_EQ(user.find<QPushButton>("SB03").text(), "");
}

TEST(Levels, APageReachedFromTheCoverHintsOtherwiseUntilItsParentsMoveAndItsKeysFollowTheView) {
    Estimator user{small_house()};
    const auto hints = [&] {
        return user.find<QPushButton>("SB04").toolTip() + "|" + user.find<QPushButton>("SBS_11").toolTip();
    };
    const QString after_cover = "選択された位置に行を挿入します。|全ての変更日付を解除します。";
    const QString otherwise = "任意の行に空行を挿入します。|";

    user.open_page("内訳書");
    EXPECT_EQ(hints(), after_cover);
    user.press(Shift + F12);
    EXPECT_FALSE(user.find<QPushButton>("SB07").isEnabled());
    EXPECT_EQ(hints(), after_cover);
    user.press(Shift + F12);
    EXPECT_TRUE(user.find<QPushButton>("SB07").isEnabled());
    user.click("DBNavigator1_next");
    EXPECT_EQ(hints(), otherwise);

    user.press(F5);
    EXPECT_EQ(user.focused(), "DBGrid1");
    EXPECT_EQ(hints(), otherwise);
    user.press(F5);
    EXPECT_EQ(user.find<QPushButton>("SB02").text(), "見積呼出");
    user.press(F6);
    EXPECT_EQ(hints(), after_cover);
}

}  // namespace
}  // namespace estimating
