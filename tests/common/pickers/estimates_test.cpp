#include "common/pickers/picker_test.h"
#include "common/screens/pickers/estimate_line_picker.h"
#include "common/screens/pickers/estimate_picker.h"
#include "common/screens/pickers/office_master.h"
#include "common/screens/pickers/phrase_picker.h"
#include "common/screens/pickers/tax_rate_dialog.h"
#include "common/store/tax_rates.h"
#include "platform/system/paths.h"
#include "support/grid_driver.h"

namespace {

using namespace ui::keys;
using testing::ElementsAre;
using Answer = test::Office::Answer;

struct Estimates : PickerTest {
    Estimates()
        : PickerTest{R"(
        insert into DAT_MITUMORI_H (M_NO, NAME01, NAME02, NAME08, KIN_04) values (1, 'O''Neil', '新築', '鈴木', 1200000);
        insert into DAT_MITUMORI_H (M_NO, NAME01, NAME02, MITU_KU) values (2, '山田', '改装', -1);
        insert into DAT_MITUMORI_H (M_NO, NAME01, MITU_KU) values (3, '山田', 1);
        insert into DAT_MITUMORI_M (CNT, M_NO, L_KUBUN, M_KUBUN, S_KUBUN, NAME01, KAMOKU) values (1, 1, 1, 0, 0, '木工事', 9999);
        insert into DAT_MITUMORI_M (CNT, M_NO, L_KUBUN, M_KUBUN, S_KUBUN, NAME01, KAMOKU) values (2, 1, 1, 1, 0, '構造', 9998);
        insert into DAT_MITUMORI_M (CNT, M_NO, L_KUBUN, M_KUBUN, S_KUBUN, NAME01, NAME03, KAMOKU, KIN_02)
            values (3, 1, 1, 1, 1, '柱', rpad('', 25, '備'), 150, 3000);
        insert into DAT_MITUMORI_M (CNT, M_NO, L_KUBUN, M_KUBUN, S_KUBUN, NAME01) values (4, 1, 1, 1, 2, '梁');
        insert into LOOK_MEMO (CD, NAME, CNT) values (101, '新築工事', 0);
        insert into LOOK_MEMO (CD, NAME, CNT) values (101, '改装工事', 1);
        insert into LOOK_MEMO (CD, NAME, CNT) values (201, '市内', 0);)"} {}

    QStringList phrases() { return office.rows("select NAME from LOOK_MEMO order by CD, CNT"); }
};

TEST_F(Estimates, LeavingAFieldNarrowsTheSearch) {
    office.expect_dialog("Form_mitu_kensaku", [&] {
        EXPECT_THAT(listed("M_NO"), ElementsAre("3", "1"));
        office.choose("ComboBox1", "無効");
        office.click("SpeedButton1");
        EXPECT_THAT(listed("M_NO"), ElementsAre("2"));
        office.click("SpeedButton7");
        office.fill("E_UKE_NAME", "O'\n\n");
        EXPECT_EQ(office.focused(), "E_TANTOU_2");
        office.double_click("DBGrid1");
    });
    EXPECT_EQ(pickers.estimate().pick(), 1);
}

TEST_F(Estimates, TheSortDirectionFlipsForAnyColumnAndEnterStopsInTheList) {
    office.expect_dialog("Form_mitu_kensaku", [&] {
        office.fill("ComboBox1", "すべて");
        test::click_title(office.grid("DBGrid1"), "NAME01");
        test::click_title(office.grid("DBGrid1"), "M_NO");
        EXPECT_THAT(listed("M_NO"), ElementsAre("1", "2", "3"));
        office.fill("DBE_K_NO2", "0\n\n");
        EXPECT_EQ(office.focused(), "DBGrid1");
        office.click("BitBtn1");
    });
    EXPECT_EQ(pickers.estimate().pick(), 0);
}

TEST_F(Estimates, APageWithoutLinesGivesOneBlankLineAndTheListGivesNone) {
    office.expect_dialog("Form_mitu_sel", [&] {
        office.type("2\n");
        EXPECT_EQ(office.focused(), "SaNumEdit1");
        test::click_title(office.grid("DBGrid1"), "M_NO");
        EXPECT_THAT(listed("M_NO"), ElementsAre("2"));
        EXPECT_EQ(office.focused(), "DBGrid1");
        office.type("\n\n");
    });
    EXPECT_TRUE(pickers.estimate_lines().pick());
    EXPECT_THAT(picked("CNT, BL_KUBUN, KAMOKU, NAME01"), ElementsAre("1|0|0|NULL"));

    office.expect_dialog("Form_mitu_sel", [&] { office.click("BitBtn3"); });
    EXPECT_FALSE(pickers.estimate_lines().pick());
    EXPECT_THAT(picked("CNT"), ElementsAre());
}

TEST_F(Estimates, MarkedLinesAreTakenInTheirOwnOrderOrNotAtAll) {
    office.expect_dialog("Form_mitu_sel", [&] {
        office.fill("Edit52", "鈴\n");
        office.click("SBS_07");
        office.click("SBS_08");
        for (const int line : {2, 1}) test::click_cell(office.grid("DBGrid4"), line, "NAME01", Qt::ControlModifier);
        office.fail_each_write(
            local, [&] { office.click("BitBtn1"); }, [&] { EXPECT_THAT(picked("CNT"), ElementsAre()); });
    });
    EXPECT_TRUE(pickers.estimate_lines().pick());
    EXPECT_THAT(picked("CNT, NAME01"), ElementsAre("1|柱", "2|梁"));
}

TEST_F(Estimates, LinesOfAnyLevelAreTakenWithTheirTextsCutToFit) {
    office.expect_dialog("Form_mitu_sel", [&] {
        EXPECT_THAT(listed("M_NO"), ElementsAre("2", "1"));
        office.fill("Edit52", "鈴\n");
        office.double_click("DBGrid2");
        office.double_click("DBGrid3");
        office.screenshot("detail");
        office.click("BitBtn3");
    });
    EXPECT_TRUE(pickers.estimate_lines().pick());
    EXPECT_THAT(picked("CNT, NAME01, char_length(NAME03), KAMOKU, KIN_02, BL_KUBUN"),
                ElementsAre("1|柱|20|150|3000|0", "2|梁|NULL|0|NULL|0"));

    office.expect_dialog("Form_mitu_sel", [&] {
        office.click("BitBtn1");
        office.click("BitBtn1");
    });
    EXPECT_TRUE(pickers.estimate_lines().pick());
    EXPECT_THAT(picked("NAME01, KAMOKU"), ElementsAre("木工事|NULL"));
}

TEST_F(Estimates, AnOfficeIsReplacedWholeOrNotAtAll) {
    const auto stored = [&] { return office.rows("select CD, NAME, ZIP from LOOK_SITEN"); };
    office.expect_dialog("Form_SITEN_TOUROKU", [&] {
        office.type("2\n南支店\n\n100-0001");
        office.press(F3);
        office.double_click("DBGrid1");
        office.fill("Edit2", "北支店");
        office.screenshot("filled");
        office.fail_each_write(
            office.shared(), [&] { office.press(F3); },
            [&] { EXPECT_THAT(stored(), ElementsAre("2|南支店|100-0001")); });
        EXPECT_THAT(stored(), ElementsAre("2|北支店|100-0001"));

        for (const char* code : {"abc", "99999"}) {
            office.fill("Edit1", code);
            office.fill("Edit2", "東支店");
            office.expect_error("「支店CD」には");
            office.press(F3);
            EXPECT_EQ(office.focused(), "Edit1");
        }
        EXPECT_THAT(stored(), ElementsAre("2|北支店|100-0001"));
        office.fill("Edit1", "3");
        office.fill("Edit2", "");
        office.expect_error("「支店名」を入力してください。");
        office.press(F3);
        EXPECT_EQ(office.focused(), "Edit2");
        EXPECT_THAT(stored(), ElementsAre("2|北支店|100-0001"));
        office.fill("Edit1", "2");
        office.expect_question("削除しますか？", Answer::yes);
        office.press(F4);
        office.press(Qt::Key_Escape);
    });
    pickers.office_master().run();
    EXPECT_THAT(stored(), ElementsAre());
}

// Called up again, it is the other PC's, and this one's change goes over it.
TEST_F(Estimates, AnOfficeThatAnotherPcChangedSinceItWasCalledUpIsNeitherReplacedNorDeleted) {
    const auto stored = [&] { return office.rows("select CD, NAME from LOOK_SITEN"); };
    office.shared().run("insert into LOOK_SITEN (CD, NAME) values (2, '南支店')");
    office.expect_dialog("Form_SITEN_TOUROKU", [&] {
        office.double_click("DBGrid1");
        office.shared().run("update LOOK_SITEN set NAME = '他のパソコン' where CD = 2");
        office.fill("Edit2", "北支店");
        office.expect_error("この支店は他のパソコンで登録されています。\n一覧から呼び出し直してから登録してください。");
        office.press(F3);
        office.expect_question("削除しますか？", Answer::yes);
        office.expect_error("この支店は他のパソコンで登録されています。\n一覧から呼び出し直してから削除してください。");
        office.press(F4);
        EXPECT_THAT(stored(), ElementsAre("2|他のパソコン"));
        EXPECT_EQ(office.text("Edit2"), "北支店");

        office.double_click("DBGrid1");
        EXPECT_EQ(office.text("Edit2"), "他のパソコン");
        office.fill("Edit2", "北支店");
        office.press(F3);
        EXPECT_THAT(stored(), ElementsAre("2|北支店"));
        office.double_click("DBGrid1");
        office.shared().run("update LOOK_SITEN set NAME = '他のパソコン' where CD = 2");
        office.expect_question("削除しますか？", Answer::yes);
        office.expect_error("一覧から呼び出し直してから削除してください。");
        office.press(F4);
        office.double_click("DBGrid1");
        office.expect_question("削除しますか？", Answer::yes);
        office.press(F4);
        office.press(Qt::Key_Escape);
    });
    pickers.office_master().run();
    EXPECT_THAT(stored(), ElementsAre());
}

// Deleted by another PC since it was called up, an office comes back under its code only when the user says so; its
// deletion here is done already.
TEST_F(Estimates, AnOfficeThatAnotherPcDeletedSinceItWasCalledUpIsRegisteredAgainOnlyWhenAsked) {
    const auto stored = [&] { return office.rows("select CD, NAME from LOOK_SITEN"); };
    office.shared().run("insert into LOOK_SITEN (CD, NAME) values (2, '南支店')");
    office.expect_dialog("Form_SITEN_TOUROKU", [&] {
        office.double_click("DBGrid1");
        office.shared().run("delete from LOOK_SITEN where CD = 2");
        office.fill("Edit2", "北支店");
        const QString question = "この支店は他のパソコンで削除されています。\n新しい支店として登録しますか？";
        office.expect_question(question, Answer::no);
        office.press(F3);
        EXPECT_THAT(stored(), ElementsAre());
        EXPECT_EQ(office.text("Edit2"), "北支店");
        office.expect_question(question, Answer::yes);
        office.press(F3);
        EXPECT_THAT(stored(), ElementsAre("2|北支店"));

        office.double_click("DBGrid1");
        office.shared().run("delete from LOOK_SITEN where CD = 2");
        office.expect_question("削除しますか？", Answer::yes);
        office.press(F4);
        EXPECT_EQ(office.text("Edit2"), "");
        office.press(Qt::Key_Escape);
    });
    pickers.office_master().run();
    EXPECT_THAT(stored(), ElementsAre());
}

TEST_F(Estimates, TaxRatesChangeOnlyWhenRegistered) {
    db::drop_table(office.shared(), "LOOK_TAX_RATE");
    for (const bool registers : {false, true}) {
        office.expect_dialog("FROM_TAX_RATE", [&] {
            EXPECT_THAT(test::row_texts(office.grid("DBGrid1")), ElementsAre("2014/04/01|8"));
            office.grid("DBGrid1").select_column(0);
            office.press(Qt::Key_Down);
            office.type("2019/10/1\t10");
            registers ? office.click("SpeedButton1") : void(ui::front_window()->close());
        });
        pickers.tax_rates().run();
    }
    EXPECT_EQ(common::tax_rate_on(office.shared(), {2019, 9, 30}), 8);
    EXPECT_EQ(common::tax_rate_on(office.shared(), {2019, 10, 1}), 10);
}

TEST_F(Estimates, RatesThatAnotherPcRegisteredSinceTheyWereOpenedAreRefusedAndKeptAsThatPcLeftThem) {
    db::drop_table(office.shared(), "LOOK_TAX_RATE");
    const auto add_a_rate = [&] {
        office.grid("DBGrid1").select_column(0);
        office.press(Qt::Key_Down);
        office.type("2026/4/1\t12");
        office.click("SpeedButton1");
    };
    office.expect_dialog("FROM_TAX_RATE", [&] {
        office.shared().run("insert into LOOK_TAX_RATE (E_DATE01, RATE) values ('2019-10-01', 10)");
        office.expect_error("税率表は他のパソコンで登録されています。\n税率表を開き直してから登録してください。");
        add_a_rate();
        ui::front_window()->close();
    });
    pickers.tax_rates().run();
    const auto rates = [&] { return office.rows("select E_DATE01, RATE from LOOK_TAX_RATE order by E_DATE01"); };
    EXPECT_THAT(rates(), ElementsAre("2014/04/01|8", "2019/10/01|10"));

    // Opened again, the list is this PC's to register, and again, as its own registration is no other PC's.
    office.expect_dialog("FROM_TAX_RATE", [&] {
        office.grid("DBGrid1").select_column(0);
        office.press(Qt::Key_Down);
        add_a_rate();
    });
    pickers.tax_rates().run();
    EXPECT_THAT(rates(), ElementsAre("2014/04/01|8", "2019/10/01|10", "2026/04/01|12"));
}

TEST_F(Estimates, ARateBelow0OrAbove100IsRefusedInItsCellByItsTitle) {
    db::drop_table(office.shared(), "LOOK_TAX_RATE");
    office.expect_dialog("FROM_TAX_RATE", [&] {
        office.grid("DBGrid1").select_column(1);
        for (const char* rate : {"-5\n", "150\n"}) {
            office.expect_error("「税率」には0から100までの数を入力してください。");
            office.type(rate);
            EXPECT_EQ(office.grid("DBGrid1").selected_field(), "RATE");
            office.press(Qt::Key_Escape);
        }
        office.click("SpeedButton1");
    });
    pickers.tax_rates().run();
    EXPECT_THAT(office.rows("select E_DATE01, RATE from LOOK_TAX_RATE"), ElementsAre("2014/04/01|8"));
}

TEST_F(Estimates, ARateOrAStartAddedAloneIsRefusedAtItsRow) {
    db::drop_table(office.shared(), "LOOK_TAX_RATE");
    const struct {
        const char* field;
        const char* typed;
        const char* shown;
        const char* refusal;
        const char* refused_at;
    } cases[] = {
        {"RATE", "12", "|12", "開始日を入力して下さい。", "E_DATE01"},
        // From that day on, every new estimate would take a rate of 0.
        {"E_DATE01", "2027/4/1", "2027/04/01|", "税率を入力して下さい。", "RATE"},
    };
    for (const auto& [field, typed, shown, refusal, refused_at] : cases) {
        SCOPED_TRACE(field);
        office.expect_dialog("FROM_TAX_RATE", [&] {
            ui::Grid& grid = office.grid("DBGrid1");
            test::click_cell(grid, 1, "E_DATE01");
            office.press(Qt::Key_Down);
            // Refused as it is left, and taken back.
            office.noting_messages([&] { office.type("１２\t"); });
            office.press(Qt::Key_Escape);
            test::click_cell(grid, 2, field);
            office.type(typed);
            test::click_cell(grid, 1, "RATE");
            EXPECT_THAT(test::row_texts(grid), ElementsAre("2014/04/01|8", shown));
            office.expect_error(refusal);
            office.click("SpeedButton1");
            EXPECT_EQ(grid.dataset().record_number(), 2);
            EXPECT_EQ(grid.selected_field(), refused_at);
            ui::front_window()->close();
        });
        pickers.tax_rates().run();
        EXPECT_THAT(office.rows("select E_DATE01, RATE from LOOK_TAX_RATE"), ElementsAre("2014/04/01|8"));
    }
}

// A start is the key of its rate: registered twice, the second row would take the first one's place unseen.
TEST_F(Estimates, AStartThatAnotherRowHasIsRefusedAtItsRow) {
    db::drop_table(office.shared(), "LOOK_TAX_RATE");
    office.expect_dialog("FROM_TAX_RATE", [&] {
        ui::Grid& grid = office.grid("DBGrid1");
        grid.select_column(0);
        office.press(Qt::Key_Down);
        office.type("2014/4/1\t10");
        office.expect_error("同じ開始日の行がほかにあります。\n開始日は行ごとに違う日にして下さい。");
        office.click("SpeedButton1");
        EXPECT_EQ(grid.dataset().record_number(), 2);
        EXPECT_EQ(grid.selected_field(), "E_DATE01");
        ui::front_window()->close();
    });
    pickers.tax_rates().run();
    EXPECT_THAT(office.rows("select E_DATE01, RATE from LOOK_TAX_RATE"), ElementsAre("2014/04/01|8"));
}

TEST_F(Estimates, TaxRatesAndPhrasesAreReplacedWholeOrNotAtAll) {
    db::drop_table(office.shared(), "LOOK_TAX_RATE");
    const struct {
        const char* list;
        const char* dialog;
        const char* table;
        const char* typed;
        std::function<void()> edit;
        std::function<void()> store;
        test::Failing failing;
        std::function<void()> open;
    } lists[] = {
        {"tax rates",
         "FROM_TAX_RATE",
         "LOOK_TAX_RATE",
         "2019/10/01|10",
         [&] {
             office.grid("DBGrid1").select_column(0);
             office.press(Qt::Key_Down);
             office.type("2019/10/1\t10");
         },
         [&] { office.click("SpeedButton1"); },
         {},
         [&] { pickers.tax_rates().run(); }},
        {"phrases",
         "Form_memo",
         "LOOK_MEMO",
         "外構工事",
         [&] {
             test::click_cell(office.grid("DBGrid1"), 2, "NAME");
             office.type("外構工事");
             office.press(Qt::Key_Down);
         },
         [&] { office.click("BitBtn1"); },
         {.question = "保存せずに閉じますか？"},
         [&] { pickers.phrase().pick(101); }},
    };
    for (const auto& [list, dialog, table, typed, edit, store, failing, open] : lists) {
        SCOPED_TRACE(list);
        const auto stored = [&] { return office.rows(QString{"select * from "} + table); };
        office.expect_dialog(dialog, [&] {
            edit();
            const QStringList before = stored();
            std::optional<QStringList> shown;  // once what is being typed has reached the list
            EXPECT_GT(office.fail_each_write(
                          office.shared(), store,
                          [&] {
                              EXPECT_EQ(stored(), before);
                              const QStringList now = test::row_texts(office.grid("DBGrid1"));
                              EXPECT_EQ(now, shown.value_or(now));
                              EXPECT_TRUE(now.join(' ').contains(typed));
                              shown = now;
                          },
                          failing),
                      1);
            EXPECT_NE(stored(), before);
        });
        open();
    }
}

// Another PC, A, opens the phrases of a category, this one, B, opens them too, A closes with a change and then B:
// B merely picking a phrase writes nothing, and B's own change is refused and told what to do. A's change stays
// whole either way, and opened again the phrases are B's to change.
TEST_F(Estimates, PhrasesThatAnotherPcChangedSinceTheyWereOpenedAreKeptAsThatPcLeftThem) {
    const auto change_on_a = [&] {
        office.shared().run("delete from LOOK_MEMO where CD = 101 and CNT = 1");
        office.shared().run("insert into LOOK_MEMO (CD, NAME, CNT) values (101, '外構工事', 1)");
    };
    const QStringList as_a_left = {"新築工事", "外構工事", "市内"};
    office.expect_dialog("Form_memo", [&] {
        change_on_a();
        office.type("\n");
    });
    EXPECT_EQ(pickers.phrase().pick(101), "新築工事");
    EXPECT_THAT(phrases(), testing::ElementsAreArray(as_a_left));

    office.expect_dialog("Form_memo", [&] {
        office.shared().run("update LOOK_MEMO set NAME = '増築工事' where CD = 101 and CNT = 1");
        test::click_cell(office.grid("DBGrid1"), 3, "NAME");
        office.type("解体工事");
        office.expect_error(
            "このメモは他のパソコンで変更されています。\n"
            "このパソコンで変えたメモは保存していません。メモを開き直してから入力し直してください。");
        office.expect_question("メモの変更を保存せずに閉じますか？", Answer::yes);
        office.click("BitBtn1");
    });
    EXPECT_FALSE(pickers.phrase().pick(101));
    EXPECT_THAT(phrases(), ElementsAre("新築工事", "増築工事", "市内"));

    office.expect_dialog("Form_memo", [&] {
        test::click_cell(office.grid("DBGrid1"), 3, "NAME");
        office.type("解体工事\n");
    });
    EXPECT_EQ(pickers.phrase().pick(101), "解体工事");
    EXPECT_THAT(phrases(), ElementsAre("新築工事", "増築工事", "解体工事", "市内"));
}

TEST_F(Estimates, OpeningThePhrasesDescribesTheirTableForOutsidePrograms) {
    office.expect_dialog("Form_memo", [&] { office.click("BitBtn1"); });
    pickers.phrase().pick(101);
    QFile definition{sys::resolve("..\\local\\MEMO.DFM")};
    ASSERT_TRUE(definition.open(QIODevice::ReadOnly));
    EXPECT_EQ(definition.readAll(), "DB_NAME=MEMO\r\nCD\tSMALLINT,\r\nNAME\tCHARACTER(70)\r\n");
}

TEST_F(Estimates, ABlankNewRowGivesNoPhrase) {
    office.expect_dialog("Form_memo", [&] {
        office.press(Qt::Key_Insert);
        office.type("\n");
    });
    EXPECT_EQ(pickers.phrase().pick(101), "");
}

TEST_F(Estimates, EditedPhrasesAreStoredAlsoOnCancel) {
    office.expect_dialog("Form_memo", [&] {
        test::click_cell(office.grid("DBGrid1"), 3, "NAME");
        office.type("外構工事\n");
    });
    EXPECT_EQ(pickers.phrase().pick(101), "外構工事");

    office.expect_dialog("Form_memo", [&] {
        test::click_cell(office.grid("DBGrid1"), 1, "CNT");
        office.type("99");
        office.shared().set_observer([](const QString& sql) {
            if (sql == "commit") throw Failure{"書けません"};
        });
        office.expect_error("書けません");
        office.expect_question("保存せずに閉じますか？", Answer::no);
        office.click("BitBtn1");
        office.shared().set_observer({});
        EXPECT_THAT(phrases(), ElementsAre("新築工事", "改装工事", "外構工事", "市内"));
        office.click("BitBtn1");
    });
    EXPECT_FALSE(pickers.phrase().pick(101));
    EXPECT_THAT(phrases(), ElementsAre("改装工事", "外構工事", "新築工事", "市内"));
}

}  // namespace
