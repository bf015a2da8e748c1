#include "common/store/databases.h"
#include "platform/db/status.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/ui/buttons.h"
#include "small_job.h"

namespace {

using namespace ui::keys;
using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using Answer = test::Driver::Answer;

class OrderingJob : public testing::Test, public test::SmallJob {
protected:
    QStringList budget_shown() { return test::row_texts(grid("DBGrid1")); }
};

TEST_F(OrderingJob, ShowsItsBudgetAndProfit) {
    EXPECT_THAT(budget_shown(), ElementsAre("構造材|緑野|100,000|160,000|160,000|-60,000||24/05/01||",
                                            "構造材|大石||50,000|50,000|-50,000|24/04/01|24/05/10||3",
                                            "大工工事|大石|250,000|200,000|200,000|50,000|24/04/01|||3"));
    QStringList totals;
    for (const char* name : {"KIN_Y1", "KIN_Y3", "KIN_A1", "KIN_A3", "KIN_RITU1", "KIN_RITU3", "KIN_A4"}) {
        totals << text(name);
    }
    EXPECT_THAT(totals, ElementsAre("350,000", "410,000", "150,000", "110,000", "30.0", "21.2", "-60,000"));

    fill("KOUJI_NO", "78\n");
    EXPECT_EQ(text("KOUJI_NO"), "77");
    reset();
    EXPECT_EQ(text("KIN_RITU1") + text("NEN01"), "");
    expect_message("工事番号 78 の工事はありません。");
    call_up("78");
    EXPECT_EQ(text("KOUJI_NO"), "");
    fill("KOUJI_NO", "77");
    expect_message("工事名称が不正です。");
    press(F3);

    expect_pick("work_sel", "K_NO", "77");
    press(F5);
    EXPECT_EQ(budget_shown().size(), 3);
}

TEST_F(OrderingJob, DeletedRowsStayOutAndLongNamesAreCut) {
    shared().run("update MAS_SIIRE set T_NAME03 = null, T_NAME01 = :TEXT, T_ADD_1 = :TEXT where T_CD = 5",
                 {{"TEXT", QString{100, u'長'}}});
    shared().run("update DAT_JIKKOU set E_DATE04 = current_date where T_CD_2 = 7");
    shared().run("update DAT_JIKKOU_MEISAI set E_DATE04 = current_date where T_CD_2 = 7");
    restart();
    call_up("77");
    EXPECT_THAT(test::column_texts(grid("DBGrid1"), "S_NAME"), ElementsAre(QString(10, u'長')));
    register_orders();
    EXPECT_THAT(registered_lines(), ElementsAre("301|5|0|土台|100000", "301|5|0|柱|60000"));
}

TEST_F(OrderingJob, AFailedLoadLeavesNoJobToRegister) {
    reset();
    int failures_left = 1;
    auto kind = db::Error::Kind::lost_connection;
    window->shared().set_observer([&](const QString& sql) {
        if (sql.contains("from DAT_JIKKOU_MEISAI") && failures_left-- > 0) throw db::Error{kind, "読めません"};
    });
    call_up("77");
    EXPECT_EQ(budget_shown().size(), 3) << "a second attempt must not double the rows";
    EXPECT_LT(failures_left, 0);

    reset();
    failures_left = 1;
    kind = db::Error::Kind::other;
    expect_error("読めません");
    call_up("77");
    window->shared().set_observer({});
    expect_message("工事を呼び出してください。");
    press(F3);
    EXPECT_EQ(text("KOUJI_NO") + text("E_KOUJI_NAME"), "");
    EXPECT_THAT(budget_shown(), IsEmpty());
    EXPECT_EQ(registered_lines().size(), 4);
}

TEST_F(OrderingJob, RegistrationIsAllOrNothing) {
    const QStringList before = registered_lines() + registered_budget();
    edit_work_type(301);
    click_line(2, "J_KAZU");
    type("1\n");
    const int failures = fail_each_write(
        window->shared(), [&] { register_orders(); },
        [&] {
            EXPECT_EQ(registered_lines() + registered_budget(), before);
            EXPECT_TRUE(desk().local.is_unregistered());
        });
    EXPECT_GT(failures, 7);
    EXPECT_THAT(registered_lines(), Contains("301|5|0|柱|3000"));
}

// A registration that the line broke off is not tried again behind the user's back: it says that nothing was
// registered, and the next try is the user's.
TEST_F(OrderingJob, ARegistrationThatLosesTheServerSaysNothingOfItWasRegistered) {
    const QStringList before = registered_lines() + registered_budget();
    edit_work_type(301);
    click_line(2, "J_KAZU");
    type("1\n");
    int attempts = 0;
    bool lost = false;
    window->shared().set_observer([&](const QString& sql) {
        if (sql.startsWith("update DAT_KOUJI")) ++attempts;
        if (sql.startsWith("insert into DAT_JIKKOU_MEISAI") && !std::exchange(lost, true)) throw db::lost_connection();
    });
    expect_error("登録に失敗しました。\nデータベースとの接続が切れました。この操作の内容は何も登録されていません。");
    press(F3);
    window->shared().set_observer({});
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(registered_lines() + registered_budget(), before);
    EXPECT_TRUE(desk().local.is_unregistered());
    register_orders();
    EXPECT_THAT(registered_lines(), Contains("301|5|0|柱|3000"));
}

TEST_F(OrderingJob, RegistrationKeepsLinesOfUnknownWorkTypesAndPurgesOldRows) {
    shared().run("delete from MAS_KOUSYU_02 where BM_KUBUN = 2");
    for (const int days : {30, 31}) {
        shared().run("insert into DAT_JIKKOU (K_NO, HT_NO, E_DATE04) values ('1', :DAYS, :DELETED)",
                     {{"DAYS", days}, {"DELETED", sys::today().addDays(-days)}});
    }
    reset();
    call_up("77");
    EXPECT_EQ(budget_shown().size(), 2);
    EXPECT_EQ(text("KIN_Y2"), "410,000");
    register_orders();
    EXPECT_THAT(registered_lines(), Contains("302|7|3|建方|200000"));
    EXPECT_THAT(rows("select HT_NO from DAT_JIKKOU where K_NO = '1'"), ElementsAre("30"));
}

TEST_F(OrderingJob, ALoadedLineKeepsItsPlannedDateBesideItsOrderDate) {
    shared().run("update DAT_JIKKOU_MEISAI set Y_DATE = '2024-06-30' where T_NAME01 = '梁'");
    reset();
    call_up("77");
    EXPECT_THAT(work_rows("select T_NAME01, H_DATE, H_DATE1, H_DATE2, Y_DATE from DAT_JIKKOU_MEISAI"
                          " where T_CD_2 = 7 order by T_NAME01"),
                ElementsAre("建方|2024/04/01|2024/04/01|NULL|NULL", "梁|2024/04/01|2024/04/01|2024/06/30|NULL"));
}

TEST_F(OrderingJob, AnOrderGetsAnotherNumber) {
    focus("DBGrid1");
    press(Shift + F12);  // it has no date
    press(Qt::Key_Down);
    for (const auto& [number, answer] : {std::pair{"7", Answer::yes}, {"8", Answer::no}}) {
        expect_calculator(number);
        expect_question("発注番号を変更をしてよろしいですか？", answer);
        press(Shift + F12);
    }
    // An issued order of number 0 would be listed again as never issued.
    const QStringList numbered = work_rows("select KOUSYU, T_CD_2, HT_NO from DAT_JIKKOU order by 1, 2, 3");
    // A fraction would be stored as another number than the calculator shows.
    for (const auto& [number, message] : {std::pair{"0", "「注番」には1から2147483647までの数を入力してください。"},
                                          {"-5", "「注番」には1から2147483647までの数を入力してください。"},
                                          {"0.3", "「注番」には整数を入力してください。"},
                                          {"7.9", "「注番」には整数を入力してください。"}}) {
        SCOPED_TRACE(number);
        expect_dialog("keisan_in", [&] {
            expect_error(message);
            fill("Edit1", QString{number} + '\n');
            EXPECT_EQ(focused(), "Edit1");
            press(Qt::Key_Escape);
        });
        press(Shift + F12);
        EXPECT_EQ(work_rows("select KOUSYU, T_CD_2, HT_NO from DAT_JIKKOU order by 1, 2, 3"), numbered);
    }
    // Letters are refused with a word, and full-width digits are the number they spell.
    expect_dialog("keisan_in", [this] {
        expect_error("「注番」の計算式が正しくありません。\n数字と + - × ÷ ^ ( ) で入力してください。");
        fill("Edit1", "abc\n");
        fill("Edit1", "１２\n");
    });
    expect_question("発注番号を変更をしてよろしいですか？", Answer::yes);
    press(Shift + F12);
    register_orders();
    EXPECT_THAT(registered_lines(), testing::IsSupersetOf({"301|7|12|梁|50000", "302|7|3|建方|200000"}));
    EXPECT_THAT(registered_budget(), Contains("301|7|12|50000|50000"));
}

TEST_F(OrderingJob, APlannedDateIsStoredOnlyOnYes) {
    const sys::FixedClock clock{QDate{2021, 2, 10}};
    for (const auto& [field, answer] : {std::pair{"HI_12", Answer::yes}, {"NEN_13", Answer::no}}) {
        expect_dialog("Form_calen", [&] { click("BitBtn1"); });
        expect_question("予定日を更新してよろしいですか？", answer);
        double_click(field);
    }
    EXPECT_THAT(rows("select X_DATE02, X_DATE06 from DAT_KOUJI"), ElementsAre("2021/02/10|NULL"));

    // The work is done before it is finished.
    shared().run("update DAT_KOUJI set X_DATE02 = '2021-03-01'");
    reset();
    call_up("77");
    expect_dialog("Form_calen", [&] { click("BitBtn1"); });
    expect_error("「完成予定日」が「着工予定日」より前になっています。");
    double_click("NEN_13");
    EXPECT_EQ(text("NEN_13"), "");
    EXPECT_THAT(rows("select X_DATE02, X_DATE06 from DAT_KOUJI"), ElementsAre("2021/03/01|NULL"));
}

TEST_F(OrderingJob, ChangesBetweenRegistrationsAreWholeOrNotAtAll) {
    shared().run("update DAT_JIKKOU_MEISAI set T_NAME01 = '土台', KIN_05 = 100000, T_CD_2 = 7 where T_NAME01 = '柱'");
    const auto on_the_budget = [&] { show_page("予算集計表"); };
    const struct {
        const char* change;
        bool in_the_work_tables;
        std::function<void()> prepare;
        std::function<void()> make;
    } changes[] = {
        {"renumbering an order", true, on_the_budget,
         [&] {
             focus("DBGrid1");
             grid("DBGrid1").dataset().go_to(2);
             expect_calculator("8");
             expect_question("発注番号を変更をしてよろしいですか？", Answer::yes);
             press(Shift + F12);
         }},
        {"merging repeated lines", true,
         [&] {
             edit_work_type(301);
             window->commands().settle();  // as the merge does first, in a transaction of its own
             for (int clicks = 0; clicks < 5; ++clicks) double_click("E_KOUJI_NAME");
         },
         [&] { press(Shift + F7); }},
        {"storing a planned date", false, on_the_budget,
         [&] {
             expect_dialog("Form_calen", [&] { click("BitBtn1"); });
             expect_question("予定日を更新してよろしいですか？", Answer::yes);
             double_click("HI_12");
         }},
    };
    for (const auto& [change, in_the_work_tables, prepare, make] : changes) {
        SCOPED_TRACE(change);
        reset();
        call_up("77");
        prepare();
        db::Connection& database = in_the_work_tables ? desk().local : window->shared();
        const auto stored = [&] {
            return test::rows_as_text(database, "select * from DAT_JIKKOU order by KOUSYU, T_CD_2, HT_NO") +
                   test::rows_as_text(database, "select * from DAT_JIKKOU_MEISAI order by L_KUBUN, M_KUBUN, S_KUBUN") +
                   rows("select * from DAT_KOUJI");
        };
        const QStringList before = stored();
        std::vector<QStringList> after_failures;
        EXPECT_GT(fail_each_write(database, make, [&] { after_failures.push_back(stored()); }), 0);
        const QStringList after = stored();
        EXPECT_NE(after, before);
        // The merge has ended when the lines are shown again, which may fail in turn.
        for (const QStringList& stored_then : after_failures) EXPECT_THAT(stored_then, AnyOf(before, after));
    }
}

// Slips go out only from registered data, so whatever writes the work tables holds them back, and nothing else does.
TEST_F(OrderingJob, OnlyWhatIsWrittenHoldsBackTheSlips) {
    shared().run("update DAT_JIKKOU_MEISAI set T_NAME01 = '土台', KIN_05 = 100000, T_CD_2 = 7 where T_NAME01 = '柱'");
    const auto work_period = [&](std::function<void()> in_dialog) {
        return [&, in_dialog] {
            expect_dialog("Form_KOUKI2", in_dialog);
            press(F10);
        };
    };
    const auto new_number = [&](Answer answer, bool own = false) {
        return [&, answer, own] {
            focus("DBGrid1");
            grid("DBGrid1").dataset().go_to(2);
            expect_calculator(own ? grid("DBGrid1").dataset()["HT_NO"].text() : "8");
            expect_question("発注番号を変更をしてよろしいですか？", answer);
            press(Shift + F12);
        };
    };
    const auto pick_trader = [&](int code) {
        return [&, code] {
            edit_work_type(301);
            expect_pick("trad_sen2", "T_CD", code);
            focus("DBGrid4");
            test::double_click_cell(grid("DBGrid4"), 1, "S_NAME");
        };
    };
    const struct {
        const char* action;
        bool writes;
        std::function<void()> take;
    } actions[] = {
        {"closing the work period", false, work_period([&] {
             fill("KOUTEI_01", "基礎");
             click("BitBtn3");
         })},
        {"calling its reset off", false, work_period([&] {
             expect_question("リセットしてよろしいですか？", Answer::no);
             press(Qt::Key_Escape);
         })},
        {"storing the work period", true, work_period([&] {
             fill("KOUTEI_01", "基礎");
             click("BitBtn1");
         })},
        {"storing a registered work period again as it stands", false,
         [&] {
             work_period([&] {
                 fill("KOUTEI_01", "基礎");
                 click("BitBtn1");
             })();
             register_orders();
             ASSERT_FALSE(desk().local.is_unregistered());
             work_period([&] { click("BitBtn1"); })();
         }},
        {"resetting it", true, work_period([&] {
             expect_question("リセットしてよろしいですか？", Answer::yes);
             press(Qt::Key_Escape);
         })},
        {"calling a new order number off", false, new_number(Answer::no)},
        {"renumbering an order", true, new_number(Answer::yes)},
        {"renumbering an order to its own number", false, new_number(Answer::yes, true)},
        {"merging repeated lines", true,
         [&] {
             for (int clicks = 0; clicks < 5; ++clicks) double_click("E_KOUJI_NAME");
             press(Shift + F7);
         }},
        {"picking an order's own trader again", false, pick_trader(5)},
        {"picking another trader", true, pick_trader(9)},
        {"walking the lines and confirming a cell as it stands", false,
         [&] {
             edit_work_type(301);
             click_line(1, "J_KAZU");
             press(Qt::Key_Down);
             press(Qt::Key_Return);
             press(Qt::Key_Up);
         }},
        {"typing a line", true,
         [&] {
             edit_work_type(301);
             click_line(2, "J_KAZU");
             type("1\n");
         }},
    };
    for (const auto& [action, writes, take] : actions) {
        SCOPED_TRACE(action);
        reset();
        call_up("77");
        ASSERT_FALSE(desk().local.is_unregistered());
        take();
        EXPECT_EQ(desk().local.is_unregistered(), writes);
    }
}

TEST_F(OrderingJob, EachPageShowsItsOwnKeysAndNoneOfTheOthers) {
    edit_work_type(301);
    click_line(1, "T_NAME01");  // the lines' keys come with the focus
    ASSERT_EQ(desk().keys.caption(Shift + F2), "コピー");
    const ui::FunctionKey keys[] = {F3, F5, F6, F10, F11, Shift + F2, Shift + F11, Shift + F12};
    const struct {
        const char* page;
        QStringList captions;
    } pages[] = {
        {"発注書発行", {"登　録", "検　索", "", "ファイル", "印　刷", "", "", ""}},
        {"発注工程表", {"", "", "", "工期設定", "印　刷", "", "", ""}},
        {"予算集計表", {"登　録", "検　索", "リスト", "工期設定", "印　刷", "", "再読込", "注番変更"}},
        {"発注内訳書", {"登　録", "", "", "", "", "", "", ""}},
    };
    for (const auto& [page, captions] : pages) {
        SCOPED_TRACE(page);
        show_page(page);
        QStringList shown;
        for (const ui::FunctionKey key : keys) shown << desk().keys.caption(key);
        EXPECT_EQ(shown, captions);
        EXPECT_EQ(desk().keys.button(Shift + F12)->isEnabled(), captions.back() == "注番変更");
    }
    show_page("発注工程表");
    register_orders();  // though the page does not say so
}

TEST_F(OrderingJob, MergingLinesMustBeUnlockedOnEveryPage) {
    shared().run("update DAT_JIKKOU_MEISAI set T_NAME01 = '土台', KIN_05 = 100000, T_CD_2 = 7 where T_NAME01 = '柱'");
    reset();
    call_up("77");
    edit_work_type(301);
    for (int clicks = 0; clicks < 5; ++clicks) {
        press(Shift + F7);
        ASSERT_EQ(line_column("KIN_03").size(), 3);
        double_click("E_KOUJI_NAME");
    }
    press(Shift + F7);
    EXPECT_THAT(line_column("KIN_03"), ElementsAre("60,000", "50,000"));
    EXPECT_THAT(line_column("S_NAME"), ElementsAre("大石", "大石"));
}

TEST_F(OrderingJob, AMissingSecondDatabaseLeavesTheSharedOneInUse) {
    expect_error("HOLVENTA2.FDB のファイルがありません。");
    click("Label6");
    expect_error("HOLVENTA2.FDB のファイルがありません。");
    press(Shift + F11);
    EXPECT_EQ(budget_shown().size(), 3);
    shared().run("delete from DAT_JIKKOU_MEISAI");
    register_orders();
    EXPECT_EQ(registered_lines().size(), 4);
}

TEST_F(OrderingJob, ReloadingTakesTheSecondDatabasesOrdersToTheSharedOne) {
    sys::copy_file("..\\HOLVENTA.FDB", "..\\HOLVENTA2.FDB");
    db::Connection second{common::database_at("..\\HOLVENTA2.FDB")};
    second.run("update DAT_KOUJI set K_NAME1 = '控え'");
    second.run("delete from DAT_JIKKOU_MEISAI where HT_NO > 0");

    click("Label6");
    reset();
    call_up("77");
    EXPECT_EQ(text("E_KOUJI_NAME"), "控え");
    click("Label1");
    reset();
    call_up("77");
    EXPECT_EQ(text("E_KOUJI_NAME"), "山田様邸");

    press(Shift + F11);
    EXPECT_TRUE(desk().local.is_unregistered());
    register_orders();
    EXPECT_EQ(registered_lines().size(), 2);
}

TEST_F(OrderingJob, EveryPageOfTheSummaryHasItsHead) {
    for (int trader = 100; trader < 112; ++trader) {
        shared().run(
            "insert into DAT_JIKKOU (K_NO, KOUSYU, T_CD_2, HT_NO, KIN_03, KIN_04, KIN_05)"
            " values ('77', 402, :T, 0, 1000, 1000, 1000)",
            {{"T", trader}});
    }
    reset();
    call_up("77");
    ASSERT_EQ(budget_shown().size(), 15);
    press(F11);
    const report::Document& summary = printer.last();
    ASSERT_EQ(summary.pages.size(), 2u) << "ten-millimetre rows: fourteen under the title block";
    for (const report::Page& page : summary.pages) {
        EXPECT_THAT(page.texts(), testing::IsSupersetOf({"工種名", "業者名", "発注№"}));
    }
    EXPECT_THAT(summary.pages[1].texts(), Contains("P-2/2"));
}

TEST_F(OrderingJob, TheSummaryIsPrintedAndExported) {
    press(F11);
    const report::Page page = printer.last().pages.at(0);
    EXPECT_EQ(printer.last().paper, report::a4_landscape);
    EXPECT_THAT(page.texts(),
                testing::IsSupersetOf({"【工事番号 77:山田様邸 予算集計表】", "石川", "20,000", "21.2", "P-1/1"}));
    EXPECT_THAT(page.row_of("大工工事"),
                testing::IsSupersetOf({"302", "大石", "250,000", "200,000", "50,000", "04/01", "3"}));
    EXPECT_EQ(page.find("-50,000")->color, Qt::black);

    choose("RadioGroup2", "A3縦");
    click("PREVIEW_CK");
    press(F11);
    EXPECT_EQ(printer.jobs.at(1).route, report::Route::printer);
    EXPECT_EQ(printer.last().paper, report::a3_portrait);
    EXPECT_THAT(printer.last().cut_texts(), IsEmpty());

    const QString file = folder() + "/budget.csv";
    expect_file_dialog(file);
    click("SpeedButton1");
    EXPECT_EQ(sys::read_lines(file)->at(3),
              R"("大工工事","大石","250,000","200,000","200,000","50,000","24/04/01","","","3")");

    press(F7);
    press(F8);
    EXPECT_THAT(programs.started(), ElementsAre("paymentschedule.exe", "paymentreview.exe"));
}

}  // namespace
