#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>

#include "obcustomers/screens/inspection_window.h"
#include "platform/db/schema.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/ui/grid_export.h"
#include "support/office.h"

namespace {

using namespace ui::keys;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::UnorderedElementsAre;
using Answer = test::Office::Answer;

TEST(InspectionMonths, BothEndsAreShiftedByThemselves) {
    const struct {
        obcustomers::Month from, to;
        int months;
        QDate first, last;
    } cases[] = {
        {{2021, 5}, {2021, 5}, 3, {2021, 2, 1}, {2021, 2, 28}},
        {{2020, 11}, {2021, 2}, 3, {2020, 8, 1}, {2020, 11, 30}},
        {{2021, 5}, {2021, 5}, 14, {2020, 3, 1}, {2020, 3, 31}},
        {{2021, 5}, {2021, 0}, 1, {2021, 4, 1}, {2050, 12, 31}},
        {{2021, 5}, {2021, 5}, 9999 * 12, {1997, 1, 1}, {2050, 12, 31}},
    };
    for (const auto& [from, to, months, first, last] : cases) {
        EXPECT_EQ(obcustomers::months_before(from, to, months).first, first);
        EXPECT_EQ(obcustomers::months_before(from, to, months).last, last);
    }
}

struct Inspections : testing::Test {
    Inspections() {
        db::run_script(office.shared(), R"(
            insert into MAS_SYAIN (CD, NAME) values (1, '営業一');
            insert into MAS_SYAIN (CD, NAME, E_DATE04) values (3, '工務三', '2020-01-01');
            insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01, T_TEL, BIKOU_02) values (1, rpad('', 30, 'ｱ'), '山田 太郎', '03-1111-2222', '090-1');
            insert into MAS_SIIRE (T_CD, T_NAME01) values (5, '大工組');
            insert into DAT_JIKKOU (K_NO, KOUSYU, T_CD_2) values ('A', 301, 5);
            insert into DAT_KOUJI (K_NO, K_NAME1, T_CD_1, X_DATE07, TANTOU_CD1, TANTOU_CD3, KIN_05, CD_YOUTO, MEN_1F)
                values ('A', '山田邸新築工事', 1, '2021-04-30', 1, 3, 25000000, 9, 66.2);
            insert into DAT_KOUJI (K_NO, T_CD_1, X_DATE07) values ('B', 1, '2020-05-01');
            insert into DAT_KOUJI (K_NO, T_CD_1, X_DATE06) values ('PLANNED', 1, '2021-05-20');
            insert into DAT_KOUJI (K_NO, T_CD_1, X_DATE07) values ('NOT DUE', 1, '2021-03-31');
            insert into DAT_KOUJI (K_NO, T_CD_1, X_DATE07) values ('NO CUSTOMER', 2, '2021-04-01');)");
        window = &office.start<obcustomers::InspectionWindow>();
        office.press(F2);
    }

    QStringList listed(const QString& field, const QString& grid = "DBGrid1") {
        return test::column_texts(office.grid(grid), field);
    }
    QStringList visits() {
        return office.rows("select S_DATE1, T_CD, U_TANTOU, S_TANTOU, U_CD, BIKOU1 from DAT_OB_U order by T_NO");
    }

    void transfer() {
        office.expect_question("点検顧客を対応表に転送しますか？", Answer::yes);
        office.expect_message("転送しました。");
        office.click("SpeedButton4");
    }

    void print(const QString& choice) {
        office.expect_dialog("Form5", [&] {
            office.choose("RadioGroup1", choice);
            office.click("BitBtn1");
        });
        office.press(F11);
    }

    sys::FixedClock clock{QDate{2021, 5, 10}};
    test::Office office;
    obcustomers::InspectionWindow* window;
};

TEST_F(Inspections, EachTickedPeriodListsItsJobs) {
    EXPECT_THAT(listed("K_NO"), ElementsAre("A", "B", "PLANNED"));
    EXPECT_THAT(listed("TEKIYOU"), ElementsAre("１ヶ月点検", "１年点検", "完了検査"));
    EXPECT_EQ(listed("KOUMU").first(), "工務三");
    office.screenshot("list");

    office.fill("TUKI01", "4");
    EXPECT_EQ(office.text("TUKI02") + "/" + office.text("HI02"), "4/30");
    office.press(F2);
    EXPECT_THAT(listed("K_NO"), UnorderedElementsAre("NOT DUE", "A"));

    office.fill("NEN01", "1995");
    office.press(F2);
    EXPECT_THAT(listed("TEKIYOU"), ElementsAre("全完成工事", "全完成工事", "全完成工事"));

    // The counts of a period of one's own are numbers, in full-width digits too.
    office.fill("SaNumEdit1", "x１");
    office.fill("SaNumEdit2", "-２");
    EXPECT_EQ(office.text("SaNumEdit1") + "/" + office.text("SaNumEdit2"), "1/2");
}

// A year of letters, or a number that is no year, lists nothing in place of the list. The months take digits alone.
TEST_F(Inspections, APeriodYearThatIsNoYearIsRefusedByItsFieldAndTheListStays) {
    const QStringList loaded = listed("K_NO");
    ASSERT_FALSE(loaded.isEmpty());
    const struct {
        const char* edit;
        const char* year;
        const char* message;
    } cases[] = {
        {"NEN01", "x", "「点検期間の開始年」には数値を入力してください。"},
        {"NEN01", "-5", "「点検期間の開始年」には1900から2100までの数を入力してください。"},
        {"NEN01", "9999", "「点検期間の開始年」には1900から2100までの数を入力してください。"},
        {"NEN02", "x", "「点検期間の終了年」には数値を入力してください。"},
        {"NEN02", "-5", "「点検期間の終了年」には1900から2100までの数を入力してください。"},
    };
    for (const auto& [edit, year, message] : cases) {
        const QString typed = office.text(edit);
        office.fill(edit, year);
        office.expect_error(message);
        office.press(F2);
        EXPECT_EQ(office.focused(), edit);
        EXPECT_EQ(listed("K_NO"), loaded) << edit << " " << year;
        office.fill(edit, typed);
    }
}

// Each page captions the keys that act on it, each above its own key; F8, F9 and F11 act on the list from every page.
TEST_F(Inspections, EachPageCaptionsItsOwnKeys) {
    const auto above = [&](const QString& key) {
        for (const QLabel* legend : window->findChildren<QLabel*>()) {
            if (legend->text() == key) return legend->parentWidget()->findChild<QAbstractButton*>()->text();
        }
        return QString{"no " + key};
    };
    const auto bar = [&] {
        QStringList captions;
        for (int key = 2; key <= 11; ++key) captions.push_back(above("F" + QString::number(key)));
        return captions.join('|');
    };
    EXPECT_EQ(bar(), "読　込||完了確認|検　索|||全選択|全解除|ファイル|印　刷");
    office.choose("PageControl1", " 工事情報 ");
    EXPECT_EQ(bar(), "読　込||完了確認|検　索|←前工事|次工事→|全選択|全解除||印　刷");
    office.choose("PageControl1", "点検初期値");
    EXPECT_EQ(bar(), "読　込|登　録|完了確認|||||||");
    office.press(F8);
    office.choose("PageControl1", "点検先一覧");
    EXPECT_EQ(bar(), "読　込||完了確認|検　索|||全選択|全解除|ファイル|印　刷");
    EXPECT_THAT(listed("SENTAKU"), ElementsAre("●", "●", "●"));
}

TEST_F(Inspections, AFilterThatMatchesNothingCanBeResetAndKeepsTheMarks) {
    office.fill("E_tan_01", "1");
    EXPECT_THAT(listed("K_NO"), ElementsAre("A"));
    office.press(F8);
    office.fill("E_tan_01", "3");
    EXPECT_THAT(listed("K_NO"), ElementsAre());
    office.click("SpeedButton1");
    test::double_click_cell(office.grid("DBGrid1"), 2, "K_NO");
    EXPECT_THAT(listed("SENTAKU"), ElementsAre("●", "", "●"));

    office.expect_file_dialog(office.folder() + "/list.CSV");
    office.press(F10);
    EXPECT_TRUE(sys::read_lines("..\\list.CSV")->value(1).startsWith(R"("●","A","1",)"));
    // The export reads the list afresh, row by row: its file is the list as the grid shows it, byte for byte.
    ui::grid_to_text_file(office.folder() + "/shown.CSV", office.grid("DBGrid1"));
    EXPECT_EQ(sys::read_bytes("..\\list.CSV"), sys::read_bytes("..\\shown.CSV"));
    EXPECT_EQ(office.find<QProgressBar>("ProgressBar1").value(), 100);

    office.fill("E_tan_01", "1");
    office.expect_file_dialog(office.folder() + "/one.CSV");
    office.press(F10);
    EXPECT_EQ(sys::read_lines("..\\one.CSV")->size(), 2);
}

// A code that cannot filter, such as abc or -5, shows no target rather than every one, and is refused by its caption
// once it is left, asked to filter, or the list is used.
TEST_F(Inspections, AFilterCodeThatIsNoneListsNoTargetAndSaysSo) {
    const QStringList all = listed("K_NO");
    ASSERT_FALSE(all.isEmpty());
    for (const auto& [typed, told] : {std::pair{"abc", "「営業担当」には数値を入力してください。"},
                                      {"-5", "「営業担当」には0から32767までの数を入力してください。"}}) {
        SCOPED_TRACE(typed);
        office.fill("E_tan_01", typed);
        EXPECT_THAT(listed("K_NO"), ElementsAre());
        for (const auto& act : std::initializer_list<std::function<void()>>{
                 [&] { office.click("SpeedButton3"); }, [&] { office.press(F10); }, [&] { office.press(F11); }}) {
            office.expect_error(told);
            act();
        }
        office.expect_error(told);
        office.focus("NEN01");
        office.fill("E_tan_01", "");
        EXPECT_EQ(listed("K_NO"), all);
    }
}

TEST_F(Inspections, ARepeatedTransferReplacesTheUnhandledVisitsWholly) {
    office.double_click("DBGrid1");
    transfer();
    const QStringList first = visits();
    EXPECT_THAT(first, ElementsAre("2021/05/01|1|3|1|999|１ヶ月点検"));

    office.press(F8);
    office.fail_each_write(
        window->shared(), [&] { transfer(); }, [&] { EXPECT_EQ(visits(), first); });
    EXPECT_EQ(visits().size(), 3);

    office.fill("HI01", "0");
    office.expect_question("転送しますか？", Answer::yes);
    office.expect_error("「点検期間の開始日」の日付が不正です。");
    office.click("SpeedButton4");
    EXPECT_EQ(visits().size(), 3);
    EXPECT_EQ(office.focused(), "NEN01");
    // A year that nobody means dates no visit, though its field was never left for the button.
    office.fill("HI01", "1");
    for (const QString year : {"1899", "2101"}) {
        office.fill("NEN01", year);
        office.expect_question("転送しますか？", Answer::yes);
        office.expect_error("「点検期間の開始日」の日付が不正です。");
        office.click("SpeedButton4");
        EXPECT_EQ(visits().size(), 3) << year.toStdString();
        EXPECT_EQ(office.focused(), "NEN01");
    }
    office.fill("NEN01", "2021");

    // A number in use, as after the generator has been stepped back, refuses the transfer whole, by its reason.
    office.shared().run("insert into DAT_OB_U (T_NO, S_NO, E_DATE1) values (1000, 1000, '2021-05-02')");
    office.shared().run("set generator DAT_OB_U_ID to 999");
    const QStringList before = visits();
    office.expect_question("転送しますか？", Answer::yes);
    office.expect_error("同じキーのデータが既に登録されています。");
    office.click("SpeedButton4");
    EXPECT_EQ(visits(), before);
}

TEST_F(Inspections, TheJobPageFollowsTheCurrentRow) {
    office.choose("PageControl1", " 工事情報 ");
    EXPECT_EQ(office.text("youtotiiki") + office.text("携帯電話") + office.text("MEN_1F"), "商業地域090-166.20");
    EXPECT_THAT(listed("T_NAME01", "DBGrid5"), ElementsAre("大工組"));
    office.screenshot("job");
    office.press(F7);
    EXPECT_EQ(office.text("DBEdit2"), "B");
    EXPECT_THAT(listed("T_NAME01", "DBGrid5"), ElementsAre());
}

TEST_F(Inspections, CheckItemsAreEditedRegisteredAndPrintedInTheirOrder) {
    office.choose("PageControl1", "点検初期値");
    office.press(Shift + F2);
    EXPECT_EQ(listed("№", "DBGrid4").size(), 120);
    office.screenshot("items");
    office.expect_question(
        "点検初期値の変更が登録されていません。\n１ヶ月点検の点検項目を読み込むと、この変更は失われます。\n\n"
        "読み込みますか？",
        Answer::yes);
    office.choose("RadioGroup2", "１ヶ月点検");
    office.press(Shift + F2);
    EXPECT_EQ(listed("KOUMOKU", "DBGrid4").value(198), "小屋筋交の状況 間隔等");

    test::click_cell(office.grid("DBGrid4"), 2, "BUI");
    office.expect_question("削除しますか？", Answer::yes);
    office.press(Qt::Key_Delete, Qt::ControlModifier);
    office.press(Qt::Key_Insert);
    office.type("追加");
    const auto register_items = [&] {
        office.expect_question("点検初期値を登録しますか？", Answer::yes);
        office.press(F3);
    };
    register_items();
    EXPECT_THAT(office.rows("select CD, KIKAN, BUI, KOUMOKU from MAS_TENKEN where CD in (2, 3) order by CD"),
                ElementsAre("2|1|追加|NULL", "3|1|NULL|欠損"));

    office.choose("PageControl1", "点検先一覧");
    office.double_click("DBGrid1");
    print("選択されたシート");
    const report::Document& sheet = office.printer.last();
    EXPECT_EQ(office.printer.jobs.size(), 1);
    EXPECT_THAT(sheet.pages.at(0).texts(), Contains("全５ページの内の1"));
    EXPECT_THAT(sheet.pages.at(0).texts(), Contains("山田 太郎 様"));
    EXPECT_THAT(sheet.pages.at(1).texts(), Contains("板金"));

    print("一覧表");
    EXPECT_THAT(office.printer.last().pages.at(0).texts(), Contains("25,000,000"));
}

TEST_F(Inspections, TheSheetsForAllTargetsCountOnTheProgressBarAndHideItWhenPrintingStops) {
    const auto& progress = office.find<QProgressBar>("ProgressBar1");
    office.printer.printer_fails_after = 2;
    office.expect_dialog("Form5", [&] {
        office.choose("RadioGroup1", "全てのシート");
        office.click("BitBtn1");
    });
    office.expect_error("印刷できませんでした。");
    office.press(F11);
    EXPECT_EQ(office.printer.jobs.size(), 2);
    EXPECT_EQ(progress.value(), 66);  // two of the three sheets: each goes out as soon as it is made
    EXPECT_FALSE(progress.isVisible());

    office.printer.printer_fails_after.reset();
    print("全てのシート");
    EXPECT_EQ(office.printer.jobs.size(), 5);
    EXPECT_EQ(progress.value(), 100);
    EXPECT_FALSE(progress.isVisible());
}

TEST_F(Inspections, TheLoadTheListAndTheTransferCountOnTheProgressBar) {
    const auto& progress = office.find<QProgressBar>("ProgressBar1");
    office.press(F2);
    EXPECT_EQ(progress.value(), 100);
    EXPECT_FALSE(progress.isVisible());

    // The list shows the mobile numbers as the customers have them now.
    office.shared().run("update MAS_TOKUI set BIKOU_02 = '090-2' where T_CD = 1");
    print("一覧表");
    EXPECT_TRUE(office.printer.last().pages.at(0).texts().join('\n').contains("090-2\n03-1111-2222"));
    EXPECT_EQ(progress.value(), 100);
    EXPECT_FALSE(progress.isVisible());

    office.press(F8);
    transfer();
    EXPECT_EQ(visits().size(), 3);
    EXPECT_EQ(progress.value(), 100);
    EXPECT_FALSE(progress.isVisible());

    // Marking all marks those not marked yet, and clearing all clears every mark.
    office.press(F9);
    EXPECT_THAT(listed("SENTAKU"), ElementsAre("", "", ""));
    test::double_click_cell(office.grid("DBGrid1"), 2, "K_NO");
    office.press(F8);
    EXPECT_THAT(listed("SENTAKU"), ElementsAre("●", "●", "●"));
    office.press(F9);
    EXPECT_THAT(listed("SENTAKU"), ElementsAre("", "", ""));
}

// On a large site thousands of sheets go out at once: a file or a preview is asked for once, not once a sheet.
TEST_F(Inspections, TheSheetsOfOneRequestAreOneFileOrOnePreview) {
    office.printer.answer = report::PrinterChoice{};
    print("全てのシート");
    ASSERT_EQ(office.printer.jobs.size(), 1);
    EXPECT_EQ(office.printer.jobs.at(0).route, report::Route::pdf);
    QStringList jobs;
    for (const report::Page& page : office.printer.last().pages) {
        for (const char* job : {"A", "B", "PLANNED"}) {
            if (page.texts().contains(job)) jobs.push_back(job);
        }
    }
    EXPECT_THAT(jobs, ElementsAre("A", "B", "PLANNED"));

    office.press(F8);
    office.click("CheckBox11");
    print("選択されたシート");
    ASSERT_EQ(office.printer.jobs.size(), 2);
    EXPECT_EQ(office.printer.jobs.at(1).route, report::Route::preview);
    EXPECT_EQ(office.printer.last().pages.size(), 3);

    // With no sheet to print, the printer is not asked for.
    office.press(F9);
    const int printer_dialogs = office.printer.printer_dialogs;
    office.expect_dialog("Form5", [&] {
        office.choose("RadioGroup1", "選択されたシート");
        office.click("BitBtn1");
    });
    office.expect_message("印刷するシートが選択されていません。");
    office.press(F11);
    EXPECT_EQ(office.printer.jobs.size(), 2);
    EXPECT_EQ(office.printer.printer_dialogs, printer_dialogs);
}

TEST_F(Inspections, TheListsKeysSayWhyTheyDoNothingWithoutTargets) {
    const auto expect_each_key_to_say = [&](const QString& message) {
        for (const auto key : {F5, F8, F9, F10, F11}) {
            office.expect_message(message);
            office.press(key);
        }
        office.expect_message(message);
        office.click("SpeedButton4");
        office.choose("PageControl1", " 工事情報 ");
        for (const auto key : {F6, F7}) {
            office.expect_message(message);
            office.press(key);
        }
        office.choose("PageControl1", "点検先一覧");
    };
    office.fill("E_tan_01", "3");
    expect_each_key_to_say("一覧に点検先がありません。");
    office.start<obcustomers::InspectionWindow>();
    expect_each_key_to_say("「読　込」で点検先の一覧を読み込んでください。");
    EXPECT_EQ(office.printer.printer_dialogs, 0);
}

// The choice is cleared each time the dialog opens, and OK without one says what to choose.
TEST_F(Inspections, OkWithoutAChoiceSaysWhatToChooseAndPrintsNothing) {
    print("一覧表");
    ASSERT_EQ(office.printer.jobs.size(), 1);
    const int printer_dialogs = office.printer.printer_dialogs;
    office.expect_dialog("Form5", [&] {
        EXPECT_EQ(office.find<ui::RadioGroup>("RadioGroup1").index(), -1);
        office.expect_message("一覧表・選択されたシート・全てのシートのどれかを選んでください。");
        office.click("BitBtn1");
        EXPECT_EQ(office.focused(), "RadioGroup1");
        office.click("BitBtn2");
    });
    office.press(F11);
    EXPECT_EQ(office.printer.jobs.size(), 1);
    EXPECT_EQ(office.printer.printer_dialogs, printer_dialogs);
}

// The items of a period are set once for all its sheets: each sheet must still list its own period's items, and a
// period without items those of the completion, on every sheet that falls back to them.
TEST_F(Inspections, EachSheetListsItsPeriodsItemsOrTheCompletionsInTheirOrder) {
    office.shared().run(
        "insert into MAS_TENKEN (CD, KIKAN, BUI, TENKEN, KOUMOKU) values (100, 1, '屋根', '目視', '瓦のずれ')");
    for (int item = 41; item >= 1; --item) {
        office.shared().run("insert into MAS_TENKEN (CD, KIKAN, BUI, KOUMOKU) values (:CD, 0, :BUI, '項目')",
                            {{"CD", item}, {"BUI", "完了" + QString::number(item)}});
    }
    print("全てのシート");
    ASSERT_EQ(office.printer.jobs.size(), 3);
    const auto texts = [&](int job, int page) { return office.printer.jobs.at(job).document.pages.at(page).texts(); };
    EXPECT_EQ(office.printer.jobs.at(0).document.pages.size(), 1);
    EXPECT_THAT(texts(0, 0), AllOf(Contains("全１ページの内の1"), Contains("瓦のずれ"), Not(Contains("完了1"))));
    for (const int job : {1, 2}) {
        ASSERT_EQ(office.printer.jobs.at(job).document.pages.size(), 2);
        EXPECT_THAT(texts(job, 0), AllOf(Contains("全２ページの内の1"), Contains("完了1"), Contains("完了40")));
        EXPECT_THAT(texts(job, 1), AllOf(Contains("全２ページの内の2"), Contains("完了41"), Not(Contains("瓦のずれ"))));
    }
    const QStringList first = texts(1, 0);
    EXPECT_LT(first.indexOf("完了2"), first.indexOf("完了10"));
}

TEST_F(Inspections, EachSheetsTitleBlockShowsItsTargetAndGrowsWithAWorkNameOfTwoLines) {
    office.shared().run("update DAT_KOUJI set K_NAME1 = :NAME where K_NO = 'B'", {{"NAME", "山田邸\n増築工事"}});
    office.press(F2);
    print("全てのシート");
    const auto first_page = [&](const QString& job) -> const report::Page& {
        for (const auto& printed : office.printer.jobs) {
            const report::Page& page = printed.document.pages.at(0);
            if (page.row_of("工事番号").value(1) == job) return page;
        }
        throw std::logic_error{"no sheet for " + job.toStdString()};
    };
    const report::Page& one_line = first_page("A");
    const report::Page& two_lines = first_page("B");
    EXPECT_THAT(one_line.row_of("工事番号"),
                ElementsAre("工事番号", "A", "工事名称", "山田邸新築工事", "点検実施日　　年　月　日"));
    EXPECT_THAT(one_line.row_of("施主様名"), ElementsAre("施主様名", "山田 太郎 様", "TEL;", "03-1111-2222", "090-1"));
    EXPECT_THAT(two_lines.row_of("工事番号"), Contains("山田邸\n増築工事"));
    EXPECT_THAT(two_lines.row_of("施主様名"), Contains("山田 太郎 様"));
    const auto top_of = [](const report::Page& page, const QString& text) { return page.find(text)->box.top(); };
    EXPECT_GT(top_of(two_lines, "施主様名"), top_of(one_line, "施主様名"));
    EXPECT_GT(top_of(two_lines, "お客様サイン"), top_of(one_line, "お客様サイン"));
}

// A value that many sheets of a print show is set once and shared: on every sheet it lies where it lies on the first.
TEST_F(Inspections, AValueThatManySheetsShowLiesOnEachWhereItLiesOnTheFirst) {
    office.shared().run("update DAT_KOUJI set K_NAME1 = '同じ邸新築工事'");
    office.press(F2);
    print("全てのシート");
    ASSERT_GE(office.printer.jobs.size(), 3);
    const auto name_of = [&](size_t job) {
        const report::Text* name = office.printer.jobs.at(job).document.pages.at(0).find("同じ邸新築工事");
        if (!name) throw std::logic_error{"no work name on the sheet"};
        return name->box;
    };
    for (size_t job = 1; job < office.printer.jobs.size(); ++job) {
        SCOPED_TRACE(job);
        EXPECT_EQ(name_of(job), name_of(0));
        EXPECT_THAT(office.printer.jobs.at(job).document.pages.at(0).row_of("工事名称"), Contains("同じ邸新築工事"));
    }
}

// An area or ratio of 0 shows as its format shows 0, as do those that round to it, while the others keep their figures.
TEST_F(Inspections, EachSheetsAreasAndRatiosShowAsTheirFormatsSay) {
    office.shared().run(R"(update DAT_KOUJI set MEN_TOTI = 0, MEN_2F = 0.004, MEN_3F = 0, YOUSEKI_RITU = 0,
                           KENPEI_RITU = 60, DOURO_HABA = 4.5 where K_NO = 'A')");
    office.press(F2);
    print("全てのシート");
    const report::Page& page = office.printer.jobs.at(0).document.pages.at(0);
    ASSERT_EQ(page.row_of("工事番号").value(1), "A");
    EXPECT_THAT(page.row_of("敷地 面 積"),
                ElementsAre("敷地 面 積", "摘要", "１ヶ月点検", "容 積 率", "完成引渡日；21/04/30"));
    EXPECT_THAT(page.row_of("１Ｆ床面積"), ElementsAre("１Ｆ床面積", "66.20", "主要用途", "建ペイ率", "60"));
    EXPECT_THAT(page.row_of("２Ｆ床面積"), ElementsAre("２Ｆ床面積", "工法構造", "道路幅員", "4.5"));
    EXPECT_THAT(page.row_of("３Ｆ床面積").mid(0, 2), ElementsAre("３Ｆ床面積", "用途地域"));
}

}  // namespace
