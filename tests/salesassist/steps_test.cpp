#include "platform/system/programs.h"
#include "platform/ui/memo.h"
#include "sales_office.h"

namespace salesassist {
namespace {

using test::column_texts;

TEST(Promotion, BeginsAfterTheOpeningStepsAndNeverLowers) {
    const struct {
        int rank, step_class, position, expected;
    } cases[] = {{0, 0, 4, 0}, {0, 0, 5, 3}, {4, 0, 6, 4}, {2, 1, 1, 2},   {2, 1, 2, 4},
                 {0, 2, 1, 0}, {4, 2, 2, 5}, {5, 3, 1, 9}, {11, 3, 1, 11}, {98, 2, 2, 98}};
    for (const auto& [rank, step_class, position, expected] : cases) {
        Steps steps = built_in_steps();
        steps[3][0].planned = steps[step_class][position - 1].done = QDate{2025, 6, 1};
        EXPECT_EQ(promoted(rank, steps), expected) << step_class << '/' << position;
    }
}

struct Tasks : SalesOffice {
    Tasks() {
        fill("E_T_NAME01", "山田");
        go_to("営業タスク");
    }

    QStringList tasks(int step_class) {
        return column_texts(grid("DBG_0" + QString::number(step_class)), "E_KOUTEI_1");
    }
    void go_to_class(int step_class) { find<ui::Page>("Tab_E0" + QString::number(step_class)).activate(); }
    void add_master(int code, const db::Value& category, const QString& task) {
        shared().run("insert into MAS_E_KOUTEI (CD, E_KUBUN, E_KOUTEI_1) values (:CD, :CATEGORY, :TASK)",
                     {{"CD", code}, {"CATEGORY", category}, {"TASK", task}});
    }
    void answer_master_questions() {
        expect_question("営業タスクマスターを登録しますか？", Answer::yes);
        expect_dialog("Form_hasuu_sel", [&] { type("\n"); });
    }

    sys::FixedClock clock{QDate{2025, 6, 15}};
};

TEST_F(Tasks, TheMasterOfACategoryFallsBackOnTheBuiltInSteps) {
    add_master(1001, db::null, "区分なしC");
    add_master(3001, db::null, "区分なしA");
    add_master(2002, 11, "二");
    add_master(2001, 11, "一");
    add_master(2000, 11, "範囲外");
    add_master(5000, 11, "範囲外");

    press(Shift + F2);
    EXPECT_EQ(tasks(1).size(), 12);
    EXPECT_EQ(tasks(2).at(3), "土地建物 仮決定");
    EXPECT_THAT(tasks(3), ElementsAre("区分なしA"));

    choose("ComboBox12", "アパート");
    expect_shown({{"E_KU_EIGYOU", "11"}, {"ComboBox8", "アパート"}});
    EXPECT_THAT(test::rows_as_text(window->desk().local, "select CD, E_KOUTEI_1 from E_KOUTEI_2 order by CD"),
                ElementsAre("2010|一", "2020|二"));
    EXPECT_EQ(tasks(3).size(), 16);
    EXPECT_EQ(tasks(4).size(), 10);
}

TEST_F(Tasks, RegisteringTheMasterReplacesOneClassWhollyOrNotAtAll) {
    add_master(1001, 1, "C");
    add_master(2005, 1, "旧");
    add_master(2001, 2, "他");
    choose("ComboBox12", "新築　土地無し");
    go_to_class(2);
    type_into("DBG_02", 1, "E_KOUTEI_1", "新");
    const auto master = [&] { return rows("select E_KUBUN, CD, E_KOUTEI_1 from MAS_E_KOUTEI order by 1, 2"); };

    const auto action = [&] {
        answer_master_questions();
        press(Shift + F3);
    };
    EXPECT_EQ(fail_each_write(window->shared(), action,
                              [&] { EXPECT_THAT(master(), ElementsAre("1|1001|C", "1|2005|旧", "2|2001|他")); }),
              3);
    EXPECT_THAT(master(), ElementsAre("1|1001|C", "1|2001|新", "2|2001|他"));
}

TEST_F(Tasks, AMasterThatAnotherPcRegisteredSinceItWasCalledUpIsRefusedAndKeptAsThatPcLeftIt) {
    add_master(2005, 1, "旧");
    choose("ComboBox12", "新築　土地無し");
    go_to_class(2);
    shared().run("update MAS_E_KOUTEI set E_KOUTEI_1 = '他のPC' where CD = 2005");
    type_into("DBG_02", 1, "E_KOUTEI_1", "新");
    answer_master_questions();
    expect_error(
        "この営業タスクマスターは他のパソコンで登録されています。\nMAS読込で呼び出し直してから登録してください。");
    press(Shift + F3);
    const auto master = [&] { return rows("select E_KUBUN, CD, E_KOUTEI_1 from MAS_E_KOUTEI order by 1, 2"); };
    EXPECT_THAT(master(), ElementsAre("1|2005|他のPC"));
    EXPECT_EQ(tasks(2).front(), "新") << "the work stays on screen";

    // Called up again, it is registered, and again, as this PC's own registration is no other's.
    press(Shift + F2);
    EXPECT_EQ(tasks(2).front(), "他のPC");
    type_into("DBG_02", 1, "E_KOUTEI_1", "新");
    for (int round = 0; round < 2; ++round) {
        answer_master_questions();
        press(Shift + F3);
        EXPECT_THAT(master(), ElementsAre("1|2001|新"));
    }
}

TEST_F(Tasks, RowsAreAddedInsertedAndDeletedInOrder) {
    focus("DBG_01");
    press(Qt::Key_Down);
    EXPECT_THAT(tasks(1), IsEmpty());
    type("6/1\n\n一\n\n\n\n三\n\n");
    type("\n\n\n\n");  // through a blank row
    EXPECT_THAT(tasks(1), ElementsAre("一", "三", ""));
    EXPECT_EQ(grid("DBG_01").selected_field(), "S_DATE1");

    expect_question("削除", Answer::yes);
    press(Qt::Key_Delete, Qt::ControlModifier);
    press(Qt::Key_Insert);
    fill("DBEdit67", "二");
    fill("DBMemo1", "上\n下");
    register_customer();
    EXPECT_THAT(rows("select CD, E_KOUTEI_1, E_KOUTEI_3, S_DATE1 from DAT_E_KOUTEI order by CNT"),
                ElementsAre("1001|一|NULL|2025/06/01", "1002|二|上\r\n下|NULL", "1003|三|NULL|NULL"));
    test::click_cell(grid("DBG_01"), 1, "S_DATE1");
    expect_shown({{"DBEdit67", "一"}, {"DBMemo1", ""}});
}

TEST_F(Tasks, TheCalendarMovesAllLaterPlansButKeepsDoneDates) {
    const QDate day{2025, 1, 2};
    window->desk().steps.fill({{{{"一"}, {"二"}, {.task = "三", .planned = day, .done = day}, {"四"}}}});
    for (const char* field : {"S_DATE1", "E_DATE1"}) {
        expect_dialog("Form_calen", [&] { click("BitBtn3"); });
        test::double_click_cell(grid("DBG_01"), 2, field);
    }
    test::double_click_cell(grid("DBG_01"), 1, "E_KOUTEI_1");
    EXPECT_THAT(test::row_texts(grid("DBG_01")), ElementsAre("1|||一|", "2|25/06/15|25/06/15|二|",
                                                             "3|25/06/15|25/01/02|三|", "4|25/06/15|25/06/15|四|"));

    window->desk().sheet.clear("E_T_NAME01");
    expect_message("お客様をセットしてからタスクの日程を入力します。");
    test::double_click_cell(grid("DBG_01"), 1, "S_DATE1");
}

TEST_F(Tasks, AContractStepPromotesInBothTablesAndStoredStepsAreNotLostLightly) {
    choose("ComboBox12", "改装");
    go_to_class(4);
    type_into("DBG_04", 1, "E_DATE1", "6/1");
    register_customer();
    EXPECT_THAT(rows("select KU_06, KU_RANK from DAT_SOVAN_S, MAS_TOKUI"), ElementsAre("9|9"));
    EXPECT_EQ(text("ComboBox6"), "受注客");
    const auto done = [&] { return rows("select CD, E_DATE1 from DAT_E_KOUTEI where E_DATE1 is not null"); };

    choose("ComboBox12", "増改築");
    expect_dialog("KYAKU_SEL", [&] { press(Qt::Key_Escape); });
    press(F5);
    EXPECT_EQ(grid("DBG_04").cell_text(1, 2), "25/06/01");

    press(Shift + F2);  // no date is left
    register_customer();
    EXPECT_THAT(done(), ElementsAre("4001|2025/06/01"));

    fail_statements_with("select * from DAT_E_KOUTEI");
    expect_dialog("KYAKU_SEL", [&] { click("BitBtn2"); });
    expect_error("読み書きの失敗");
    press(F5);
    focus("DBG_04");
    type("6/9");
    expect_message("営業タスクは読み込めなかったため登録していません。");
    press(F3);
    EXPECT_THAT(done(), ElementsAre("4001|2025/06/01"));
}

TEST_F(Tasks, AnOpenedCustomerGetsMissingClassesFromTheOwnCategory) {
    add_master(2001, 4, "増改築のB");
    add_master(2001, 5, "改装のB");
    choose("ComboBox12", "増改築");
    shared().run("insert into MAS_TOKUI (T_CD, T_NAME01, KU_EIGYOU) values (7, '森', 5)");
    shared().run("insert into DAT_E_KOUTEI (T_CD2, CD, E_KOUTEI_1) values (7, 5200, '点検')");
    // The category chosen is a change, which calling up drops.
    expect_dialog("KYAKU_SEL", [this] {
        ASSERT_TRUE(grid("DBGrid1").dataset().locate({{"T_CD", 7}}));
        click("BitBtn2");
    });
    expect_question("お客様を呼び出すと、この変更は失われます。", test::Office::Answer::yes);
    press(F5);
    EXPECT_EQ(text("ComboBox12"), "改装");
    EXPECT_THAT(tasks(1) + tasks(2) + tasks(3) + tasks(4), ElementsAre("改装のB", "点検"));
}

TEST_F(Tasks, TheCustomerMasterLeavesStepsAlone) {
    const sys::AssumedName name{"customercard"};
    focus("DBG_01");
    type("6/1");
    register_customer();
    EXPECT_EQ(grid("DBG_01").cell_text(1, 1), "25/06/01");
    EXPECT_THAT(rows("select CD from DAT_E_KOUTEI"), IsEmpty());
}

TEST_F(Tasks, ChecklistsAreKeptByCategory) {
    const auto edit_checklist = [&](const QString& typed) {
        expect_dialog("Form_MEMO_IN", [=, this] {
            fill("Memo1", typed);
            press(Qt::Key_Escape);
        });
    };
    choose("ComboBox12", "改装");
    edit_checklist("□改装");
    double_click("Memo1");
    choose("ComboBox12", "増改築");
    EXPECT_EQ(text("Memo1"), "□改装") << "a category without its own keeps what is shown";

    fail_statements_with("insert into MAS_E_KOUTEI_2");
    edit_checklist("□増改築");
    expect_error();
    double_click("Memo1");
    EXPECT_THAT(rows("select CD, K_01 from MAS_E_KOUTEI_2"), ElementsAre("5|□改装"));

    choose("ComboBox12", "改装");
    EXPECT_EQ(text("Memo1"), "□改装");
    EXPECT_EQ(find<ui::Memo>("Memo4").lines().size(), 9);
}

TEST_F(Tasks, ChecklistsThatAnotherPcRegisteredSinceTheyWereCalledUpAreRefusedAndKeptAsThatPcLeftThem) {
    const auto edit_checklist = [&](const QString& typed, const QString& refusal = {}) {
        expect_dialog("Form_MEMO_IN", [=, this] {
            fill("Memo1", typed);
            press(Qt::Key_Escape);
        });
        if (!refusal.isEmpty()) expect_error(refusal);
        double_click("Memo1");
    };
    choose("ComboBox12", "改装");
    edit_checklist("□改装");
    shared().run("update MAS_E_KOUTEI_2 set K_01 = '□他のPC' where CD = 5");
    edit_checklist("□改装の続き",
                   "この注意事項は他のパソコンで登録されています。\n営業区分を選び直してから編集してください。");
    EXPECT_THAT(rows("select CD, K_01 from MAS_E_KOUTEI_2"), ElementsAre("5|□他のPC"));

    choose("ComboBox12", "増改築");
    choose("ComboBox12", "改装");
    EXPECT_EQ(text("Memo1"), "□他のPC");
    edit_checklist("□改装の続き");
    EXPECT_THAT(rows("select CD, K_01 from MAS_E_KOUTEI_2"), ElementsAre("5|□改装の続き"));
}

TEST_F(Tasks, PrintsTheClassOnScreenWithWhatIsBeingTyped) {
    press(Shift + F2);
    go_to_class(2);
    type_into("DBG_02", 2, "S_DATE1", "6/20");
    click("SpeedButton2");
    set_setting("report_preview", "1");
    click("SpeedButton2");

    EXPECT_EQ(printer.jobs.at(0).route, report::Route::printer);
    EXPECT_EQ(printer.jobs.at(1).route, report::Route::preview);
    const report::Page& page = printer.last().pages.at(0);
    EXPECT_THAT(page.row_of("山田 様"), ElementsAre("山田 様", "担当;"));
    EXPECT_THAT(page.row_of("確認項目"), ElementsAre("【営業ステップ2】", "確認項目", "予定日", "実施日"));
    EXPECT_THAT(page.row_of("土地案内"), ElementsAre("土地案内", "本命・比較物件も案内する", "25/06/20"));
    EXPECT_THAT(printer.last().cut_texts(), IsEmpty());
}

}  // namespace
}  // namespace salesassist
