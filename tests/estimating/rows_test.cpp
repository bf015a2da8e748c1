#include <QApplication>

#include "estimator.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/ui/busy.h"

namespace estimating {
namespace {

using Answer = test::Driver::Answer;

TEST(Rows, TheClipboardKeepsTheTaxClassAndOutlastsARefusedCutAndADeletion) {
    Lines lines = small_house();
    lines[2].KU_TAX = tax_exempt;
    lines[3].E_DATE02 = QDate{2024, 5, 1};
    Estimator user{lines};
    user.go_down(3);
    user.cut();
    user.expect_question("行を切り取りますか？", Answer::yes);
    user.expect_message("切り取りできません。");
    user.control(Qt::Key_X);
    user.click("DBNavigator4_next");
    user.delete_rows();
    user.control(Qt::Key_V);
    user.control(Qt::Key_V);
    EXPECT_THAT(user.column("NAME01"), ElementsAre("根切"));
    EXPECT_THAT(user.column("KU_TAX"), ElementsAre("非課税"));
}

TEST(Rows, DeletingSeveralSparesTheDatedOnes) {
    Lines lines = small_house();
    lines[5].E_DATE02 = QDate{2024, 5, 1};
    Estimator user{lines};
    user.press(F6);
    user.control(Qt::Key_A);
    user.expect_question("行を削除しますか？", Answer::yes);
    user.expect_message("削除できません。");
    user.control(Qt::Key_Delete);
    EXPECT_THAT(user.outline("NAME01"), ElementsAre("木工", "構造", "柱"));
}

TEST(Rows, AFailedPasteLeavesPageEstimateAndClipboardAsTheyWere) {
    Estimator user{small_house()};
    user.press(F6);
    user.click_cell(2, "NAME01");
    user.copy();
    const QStringList before = user.outline();
    user.fail_each_write(
        user.local(), [&] { user.control(Qt::Key_V); },
        [&] {
            EXPECT_EQ(user.outline(), before);
            EXPECT_THAT(user.work_rows("select count(*) from M_2W1"), ElementsAre("3"));
        });
    user.press(F5);
    EXPECT_THAT(user.work_rows("select L_KUBUN from M_2W where NAME01 = '柱' order by 1"), ElementsAre("2", "5"));
}

TEST(Rows, ZeroQuantitiesGoUnlessDatedOrWithoutAUnit) {
    Lines lines{priced(1, 0, 0, "零", 100, 0), priced(2, 0, 0, "確認済", 100, 0), priced(3, 0, 0, "見出し", 0, 0),
                priced(4, 0, 0, "少", 100, 0.01)};
    lines[1].E_DATE02 = QDate{2024, 5, 1};
    lines[2].TAN.clear();
    Estimator user{lines};
    user.press(F6);
    user.expect_question("数量０の行を削除しますか？", Answer::yes);
    user.click("SpeedButton11");
    EXPECT_THAT(user.column("NAME01"), ElementsAre("確認済", "見出し", "少"));
}

// No number keeps more than fifteen digits: a longer one would reach the database as infinity. A minus is a discount.
TEST(Rows, AFigureBeyondFifteenDigitsIsRefusedAtItsCellByItsTitle) {
    Estimator user{small_house()};
    user.go_down(3);
    for (const auto& [field, title] : {std::pair{"M_KAZU", "数   量"}, std::pair{"KIN_02", "単 価"}}) {
        user.click_cell(1, field);
        user.type("1234567890123456");
        user.expect_error(QString{"「"} + title +
                          "」には-999999999999999から999999999999999までの数を入力してください。");
        user.click_cell(1, "NAME01");
        EXPECT_EQ(user.page().selected_field(), field);
        user.press(Qt::Key_Escape);
    }
    user.click_cell(1, "KIN_02");
    user.type("-999999999999999");
    user.click_cell(1, "NAME01");
    EXPECT_THAT(user.column("KIN_02"), ElementsAre("-999,999,999,999,999", "2,000"));
}

// Two figures that each fit may give an amount that no number keeps: refused where the second is typed or calculated.
TEST(Rows, AnAmountBeyondFifteenDigitsIsRefusedAtTheFigureThatGivesIt) {
    Estimator user{small_house()};
    user.go_down(3);
    user.show_all_columns();
    user.click_cell(1, "KIN_02");
    user.type("999999999999999");
    user.click_cell(1, "KIN_01");
    user.type("999999999999999");
    user.click_cell(1, "NAME01");
    const QString too_large =
        "select count(*) from M_2W3 where abs(KIN_04) > 999999999999999 or abs(KIN_03) > "
        "999999999999999";
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"M_KAZU", "2", "「数量」と「単価」では金額が15桁を超えます。"},
        {"J_KAZU", "-1.5", "「実行数量」と「原価」では実行予算が15桁を超えます。"},
        {"KIN_02", "1000", nullptr},  // brings the amount back within its digits
    };
    for (const auto& [field, typed, message] : cases) {
        SCOPED_TRACE(field);
        user.click_cell(1, field);
        user.type(typed);
        if (message) {
            user.expect_error(message);
            user.click_cell(1, "NAME01");
            EXPECT_EQ(user.page().selected_field(), field);
            user.press(Qt::Key_Escape);
        }
        user.click_cell(1, "NAME01");
    }
    // The execution quantity follows the quantity typed, and so does the refusal.
    user.click_cell(1, "M_KAZU");
    user.type("2");
    user.expect_error("「実行数量」と「原価」では実行予算が15桁を超えます。");
    user.click_cell(1, "NAME01");
    user.press(Qt::Key_Escape);

    user.click_cell(2, "KIN_02");
    user.type("999999999999999\n");
    user.click_cell(2, "M_KAZU");
    user.expect_dialog("keisan_in", [&] { user.fill("Edit1", "3\n"); });
    user.expect_error("「数量」と「単価」では金額が15桁を超えます。");
    user.type(" ");
    user.click_cell(1, "NAME01");
    EXPECT_THAT(user.work_rows("select M_KAZU, J_KAZU, KIN_04, KIN_03 from M_2W3 order by CNT"),
                ElementsAre("1|1|1000|999999999999999", "1|1|999999999999999|1000"));
    EXPECT_THAT(user.work_rows(too_large), ElementsAre("0"));
}

TEST(Lookups, ATraderGoesDownToLinesWithoutOneAndToNoTwinOfTheRow) {
    Lines lines = small_house();
    lines[3].S_CD = 999;
    Estimator user{lines, test::Office::Contents::sample};
    const auto pick_trader = [&](int record, const QString& code) {
        user.expect_dialog("trad_sen2", [&] {
            user.fill("Edit1", code + "\n");
            user.click("BitBtn2");
        });
        user.double_click_cell(record, "S_CD");
    };
    user.press(F6);
    user.show_all_columns();
    pick_trader(1, "101");
    user.go_down(2);
    user.click_cell(2, "NAME01");
    user.press(Shift + F5);
    pick_trader(2, "102");
    EXPECT_THAT(user.column("S_CD"), ElementsAre("101", "102", "999"));

    user.press(F5);
    user.click_cell(1, "S_CD");
    user.press(Qt::Key_Delete);
    user.press(F6);
    EXPECT_THAT(user.column("S_CD"), ElementsAre("", "", ""));
}

TEST(Lookups, ACategoryNamesTheParentForGoodAndMaterialsArriveUnderIt) {
    Estimator user{small_house(), test::Office::Contents::sample};
    const QString category = user.rows("select NAME01 from MAS_KOUSYU_01 where BL_KUBUN = 1").value(0);
    user.go_down(3);
    user.expect_dialog("Form_bu_sel", [&] { user.click("BitBtn2"); });
    user.double_click_cell(1, "№");
    user.open_cover();
    user.go_down(3);
    EXPECT_EQ(user.text("DBEdit1"), category);
    EXPECT_THAT(user.work_rows("select distinct BL_KUBUN from M_2W where L_KUBUN = 1"), ElementsAre("1"));

    QString material;
    user.click_cell(2, "NAME01");
    user.press(F4);
    user.expect_dialog("Form_bu_sel", [&] {
        user.focus("Edit1");
        user.press(Qt::Key_Return);
        material = user.grid("DBGrid3").dataset()["NAME01"].text();
        user.press(Qt::Key_Return);
    });
    user.press(Qt::Key_Return);
    EXPECT_THAT(user.column("NAME01"), ElementsAre("根切", material, "残土"));
    EXPECT_EQ(user.page().selected_field(), "NAME02");
}

TEST(Lookups, TheAccountPickerSeedsAnEmptyTableAndOpensOnTheLastChoice) {
    Estimator user{small_house()};
    user.shared().run("delete from LOOK_KAMOKU");
    user.go_down(3);
    user.show_all_columns();
    user.expect_dialog("kamoku_sen", [&] {
        user.press(Qt::Key_Down);
        user.press(Qt::Key_A);
    });
    user.double_click_cell(1, "科目");
    user.expect_dialog("kamoku_sen", [&] { user.press(Qt::Key_Return); });
    user.double_click_cell(2, "科目");
    user.click_cell(1, "科目");
    user.press(Qt::Key_Delete);
    EXPECT_THAT(user.column("科目"), ElementsAre("", "201"));
}

TEST(Lookups, APastPriceComesFromOrdersAsTypedOrFromPurchasesInEitherWidth) {
    Estimator user{Lines{priced(1, 0, 0, "ﾎﾞｰﾄﾞ'", 1, 10)}};
    user.shared().run(R"(insert into DAT_MEISAI03 (E_DATE, NAME01, NAME02, TANI, KIN_01, KIN_02)
                         values ('2024-01-01', '石膏ボード＇', '12mm', '枚', 400, 520))");
    user.press(F6);
    user.expect_dialog("Form_kako_tanka", [&] {
        EXPECT_TRUE(user.grid("DBGrid2").dataset().is_empty());
        user.click("CheckBox2");
        user.click("BitBtn1");
    });
    user.press(F7);
    EXPECT_THAT(user.work_rows("select NAME02, TAN, KIN_01, KIN_04 from M_2W1"), ElementsAre("12mm|枚|400|5200"));
}

TEST(Lookups, AFailingPastPriceSearchIsShownAndTheDialogOpensOnAClosedListWithBothBarsHidden) {
    Estimator user{Lines{priced(1, 0, 0, "構造用合板", 1, 10)}};
    user.shared().run("alter table DAT_JIKKOU_MEISAI drop KIN_02");
    user.press(F6);
    const auto bar_hidden = [&] { return user.find<ui::ProgressBar>("ProgressBar1").isHidden(); };
    user.expect_error();
    user.expect_dialog("Form_kako_tanka", [&] {
        EXPECT_TRUE(bar_hidden());
        EXPECT_FALSE(user.grid("DBGrid2").dataset().is_open());
        user.expect_error();
        user.click("Button1");
        EXPECT_TRUE(bar_hidden());
        EXPECT_FALSE(user.grid("DBGrid2").dataset().is_open());
        user.click("BitBtn1");
    });
    user.press(F7);
    EXPECT_TRUE(bar_hidden());
    EXPECT_THAT(user.work_rows("select NAME01, KIN_02 from M_2W1"), ElementsAre("構造用合板|1"));
}

TEST(Lookups, F2FillsAnEmptyNameAndOpensAFilledOne) {
    Estimator user{small_house(), test::Office::Contents::sample};
    user.set_setting("composite_items", "1");
    user.restart();
    user.press(F6);
    user.press(F2);
    EXPECT_TRUE(user.page().is_editor_open());
    user.control(Qt::Key_End);
    user.press(Qt::Key_Down);
    QStringList expected = user.column("NAME01");
    user.expect_dialog("Form_kou", [&] {
        expected.insert(3, user.grid("DBGrid1").dataset()["NAME01"].text());
        user.press(Qt::Key_Return);
    });
    user.press(F2);
    EXPECT_EQ(user.column("NAME01"), expected.first(4));
    EXPECT_EQ(user.column("TAN").back(), "式");
}

TEST(Lookups, LinesOfARegisteredEstimateArriveInFrontOfTheCursor) {
    Estimator user{small_house()};
    user.fill("E_KOUJI_NAME", "参照元");
    user.register_new();
    user.go_down(3);
    user.expect_dialog("Form_mitu_sel", [&] {
        user.focus("DBGrid1");
        user.press(Qt::Key_Return);
        user.control(Qt::Key_End);
        user.click("BitBtn1");
    });
    user.press(Shift + F6);
    EXPECT_THAT(user.column("NAME01"), ElementsAre("諸経費", "根切", "残土"));
    EXPECT_EQ(user.text("E_KIN_MITU3"), "3,500");
}

TEST(RateChange, CoversTheCurrentLinesBranchWithThePagesEditsAndRefusesAnEmptyRate) {
    Estimator user{small_house()};
    user.go_down(2);
    user.click_cell(2, "KIN_02");
    user.type("700");
    user.click_cell(1, "NAME01");
    user.expect_dialog("Form_kakeritu", [&] {
        EXPECT_EQ(user.text("Label1"), "掘削を再計算します。");
        user.expect_error("「見積金額 × ％で見積金額を計算」の指定掛け率が不正です。");
        user.click("SB_1");
        // The dialog keeps what it was left with: a rate that is none is refused as it is left.
        user.fill("E_RITU_5", "150");
        user.expect_error("「実行予算 から利益率 ％で単価計算」の指定掛け率が不正です。");
        user.focus("E_RITU_1");
        EXPECT_EQ(user.focused(), "E_RITU_5");
        user.fill("E_RITU_5", "25");
        user.fill("E_RITU_1", "110");
        EXPECT_EQ(user.text("E_KIN_02"), "3,300");
        user.expect_question("見積から掛け率で見積金額を", Answer::yes);
        user.click("SB_1");
    });
    user.press(Shift + F9);
    EXPECT_THAT(user.column("見積金額"), ElementsAre("3,300", "700"));

    user.press(F6);
    user.press(Shift + F9);  // nothing on the detail page
    user.open_cover();
    user.expect_dialog("Form_kakeritu", [&] {
        user.expect_question("実行予算から掛け率で実行予算を", Answer::yes);
        user.fill("E_RITU_3", "200\n");
    });
    user.control(Qt::Key_K);
    EXPECT_THAT(user.texts({"E_KIN_01", "E_KIN_05"}), ElementsAre("44,500", "44,100"));
}

/// Writes the details' page of a small house as a CSV file and moves on to the next, empty page. Gives the file.
QString write_a_page_and_go_on(Estimator& user) {
    const QString file = sys::resolve("lines.csv");
    user.go_down(3);
    user.expect_file_dialog(file);
    user.press(F10);
    user.click("DBNavigator4_next");
    return file;
}

TEST(Files, APageWrittenAsCsvCanBeReadIntoAnother) {
    Estimator user{small_house()};
    const QString file = write_a_page_and_go_on(user);
    user.expect_question("ＣＳＶ形式で保存されたデータを読み込みますか？", Answer::yes);
    user.expect_file_dialog(file);
    user.expect_dialog("BZAI_CMV", [&] { user.click("SpeedButton1"); });
    user.press(F12);
    EXPECT_THAT(user.column("NAME01"), ElementsAre("根切", "残土", "柱"));
    EXPECT_EQ(user.text("E_KIN_MITU3"), "43,000");
}

TEST(Files, AFailedReadLeavesThePageAndTheEstimateAsTheyWere) {
    Estimator user{small_house()};
    const QString file = write_a_page_and_go_on(user);
    const QStringList before = user.outline();
    const QString total = user.text("E_KIN_MITU3");
    EXPECT_GT(user.fail_each_write(
                  user.local(),
                  [&] {
                      user.expect_question("ＣＳＶ形式で保存されたデータを読み込みますか？", Answer::yes);
                      user.expect_file_dialog(file);
                      user.expect_dialog("BZAI_CMV", [&] {
                          user.click("SpeedButton1");
                          // A failure inside keeps the dialog open.
                          if (QApplication::activeModalWidget()) user.press(Qt::Key_Escape);
                      });
                      user.press(F12);
                  },
                  [&] {
                      EXPECT_EQ(user.outline(), before);
                      EXPECT_EQ(user.text("E_KIN_MITU3"), total);
                  }),
              2);
    EXPECT_THAT(user.column("NAME01"), ElementsAre("根切", "残土", "柱"));
}

}  // namespace
}  // namespace estimating
