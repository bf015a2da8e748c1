#include <QFile>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/ui/colors.h"
#include "schedule/reports/process_chart.h"
#include "schedule/store/hand_over.h"
#include "site_office.h"

namespace {

using namespace ui::keys;
using test::click_cell;
using test::column_texts;
using test::row_texts;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::UnorderedElementsAre;

const QString planned_dates = "select CD1, CD2, E_KOUTEI_1, S_DATE1, E_DATE1 from K_KOUTEI_9 order by 1, 3, 4";

struct Schedules : SiteOffice {
    void expect_copy_in_step(int section) {
        EXPECT_EQ(local(QString{"select * from K_KOUTEI_9 where CD1 = %1 order by CNT"}.arg(section)),
                  local(QString{"select * from K_KOUTEI_%1 order by CNT"}.arg(section)));
    }
    QString caption(int section) { return office.find<ui::Page>("TabSheet" + QString::number(section)).caption(); }
};

TEST_F(Schedules, StartsInTheJobNumberAndVisitsTheDayOfCreationLate) {
    EXPECT_EQ(office.focused(), "E_KOUJI_NO");
    EXPECT_EQ(shown_date("09"), QDate(2026, 4, 15));
    office.focus("TUKI08");
    office.type("\n");
    EXPECT_EQ(office.focused(), "NEN09");
    office.focus("HI02");
    office.type("\n");
    EXPECT_EQ(office.focused(), "HI08");
    office.type("\n");
    office.expect_dialog("Form_tantou_sel", [&] { office.double_click("DBGrid1"); });
    office.double_click(office.focused());
    EXPECT_THAT(office.rows("select NAME from MAS_SYAIN"), Contains(office.text("Edit11")));
}

// Without its question, but not without a word.
TEST_F(Schedules, EndsWithoutItsDatabaseSayingWhy) {
    office.quit();
    sys::write_lines("NET.TXT", {"..\\MISSING.FDB"});
    office.expect_error("MISSING.FDB");
    EXPECT_FALSE(office.start<schedule::ScheduleWindow>().isVisible());
}

TEST_F(Schedules, FromEachAnchorKeepsOffHolidaysAndSurvivesARoundTrip) {
    const struct {
        QString choice, field;
        QDate typed, expected;
    } cases[] = {{"着工日から", "01", {2026, 12, 26}, {2026, 12, 28}},
                 {"建方工期から", "03", {2027, 5, 3}, {2027, 5, 6}},
                 {"完成予定日から", "02", {2027, 1, 29}, {2027, 1, 29}}};
    const QStringList holidays = office.rows("select E_DATE01 from LOOK_CALENDER where K_OFF is not null");
    const auto& progress = office.find<ui::ProgressBar>("ProgressBar1");
    choose_job("2601");
    for (const auto& [choice, field, typed, expected] : cases) {
        SCOPED_TRACE(choice.toStdString());
        office.choose("RadioGroup1", choice);
        enter_date(field, typed);
        run_scheduling();
        EXPECT_EQ(shown_date(field), expected);
        EXPECT_EQ(progress.value(), 100);
        EXPECT_FALSE(progress.isVisible());
        const QStringList dates = local("select S_DATE1 from K_KOUTEI_9 union all select E_DATE1 from K_KOUTEI_9");
        EXPECT_EQ(dates.size(), 2 * 72);
        for (const QString& date : dates) EXPECT_FALSE(date == "NULL" || holidays.contains(date)) << date.toStdString();

        const QStringList scheduled = local(planned_dates);
        register_schedule();
        choose_job("2602");
        EXPECT_THAT(local(planned_dates), IsEmpty());
        choose_job("2601");
        office.press(F8);
        EXPECT_EQ(local(planned_dates).replaceInStrings("|0|", "|NULL|"), scheduled);
        EXPECT_EQ(shown_date(field), expected);
    }
}

TEST_F(Schedules, AJobWithoutItsFirstSectionLoadsAndRevisesWithoutMovingADate) {
    schedule_first_job();
    register_schedule();
    office.shared().run("delete from DAT_K_KOUTEI where CD1 = 1");
    choose_job("2601");
    const QStringList loaded = local(planned_dates);
    office.press(F8);
    EXPECT_EQ(local(planned_dates), loaded);
}

TEST_F(Schedules, ARunThatIsCalledOffOrLacksItsCalendarChangesNothing) {
    schedule_first_job();
    const QStringList before = local(planned_dates);

    office.expect_dialog("Form3", [&] { office.press(Qt::Key_Escape); });
    office.press(F2);
    expect_method();
    office.expect_question("着工日から自動工程を組みますか？", Answer::no);
    office.press(F2);

    enter_date("01", {2028, 1, 5});
    expect_method();
    office.expect_question("自動工程", Answer::yes);
    office.expect_message("休日設定でカレンダーを登録してください。");
    office.press(F2);
    EXPECT_EQ(shown_date("01"), QDate(2028, 1, 5));

    office.find<ui::Edit>("HI01").clear();
    office.expect_message("着工予定日をセットして下さい。");
    office.press(F2);
    EXPECT_EQ(office.focused(), "NEN01");

    office.expect_dialog("work_sel", [&] { office.click("BitBtn1"); });
    choose_job("9999");
    EXPECT_EQ(office.text("E_KOUJI_NO"), "9999");
    EXPECT_EQ(office.text("E_kouji_name"), "山田邸");
    EXPECT_EQ(local(planned_dates), before);
}

TEST_F(Schedules, AStartRefusedByTheCalendarOrLeftEmptyKeepsTheStepsCalledUpForRegistering) {
    schedule_first_job();
    register_schedule();
    // Registered again as called up, the steps are numbered in the order that a call-up lists them, by their start.
    choose_job("2601");
    register_schedule();
    const QString registered =
        "select CD1, CNT, CD2, CD3, CD4, CD5, E_KOUTEI_1, S_DATE1, E_DATE1 from DAT_K_KOUTEI "
        "order by CD1, CNT";
    const QStringList stored = office.rows(registered);

    for (const QDate start : {QDate{2028, 1, 5}, QDate{2012, 12, 12}}) {
        enter_date("01", start);
        expect_method();
        office.expect_question("自動工程", Answer::yes);
        office.expect_message(
            "「着工予定」の日まで会社カレンダーがありません。休日設定でカレンダーを登録してください。");
        office.press(F2);
        EXPECT_EQ(office.focused(), "NEN01");
        register_schedule();
        EXPECT_EQ(office.rows(registered), stored) << start.toString(Qt::ISODate).toStdString();
    }
    office.find<ui::Edit>("HI01").clear();
    office.expect_message("着工予定日をセットして下さい。");
    office.press(F2);
    register_schedule();
    EXPECT_EQ(office.rows(registered), stored);
}

TEST_F(Schedules, AnAnchorYearInFullWidthDigitsIsThatYearAndOneOfLettersIsRefusedByItsCaption) {
    choose_job("2601");
    office.fill("NEN01", "abc");
    office.press(Qt::Key_Tab);
    office.expect_message("「着工予定」の日付が不正です。");
    office.press(F2);
    EXPECT_EQ(office.focused(), "NEN01");

    office.fill("NEN01", "２０２６");
    office.press(Qt::Key_Tab);
    EXPECT_EQ(office.text("NEN01"), "2026");
    run_scheduling();
    EXPECT_EQ(shown_date("01"), QDate(2026, 6, 1));
}

TEST_F(Schedules, AMasterWhoseDaysOutgrowASchedulesColumnsIsRefusedInWordsAndChangesNothing) {
    // Past the last day that a column holds, and a step of no days that would end before the first.
    const std::pair<int, int> durations_and_starts[] = {{32767, 0}, {0, -32768}};
    for (const auto& [duration, start] : durations_and_starts) {
        SCOPED_TRACE(start);
        office.shared().run("delete from MAS_K_KOUTEI");
        db::Transaction tx{office.shared()};
        tx.insert("MAS_K_KOUTEI",
                  {{"KU_KOUJI", 0}, {"CD1", 1}, {"CD2", 1}, {"CD3", duration}, {"CD4", start}, {"E_KOUTEI_1", "地盤"}});
        tx.insert("MAS_K_KOUTEI",
                  {{"KU_KOUJI", 0}, {"CD1", 2}, {"CD2", 1}, {"CD3", 1}, {"CD4", 0}, {"E_KOUTEI_1", "建方"}});
        tx.commit();
        choose_job("2601");
        const QStringList before = local("select * from K_KOUTEI_1") + local("select * from K_KOUTEI_2");
        expect_method();
        office.expect_question("自動工程を組みますか？", Answer::yes);
        office.expect_error("工期マスターの日数が長すぎて工程を組めません。");
        office.press(F2);
        EXPECT_EQ(local("select * from K_KOUTEI_1") + local("select * from K_KOUTEI_2"), before);
    }
}

TEST_F(Schedules, TakingNoJobFromTheListLeavesNoJobOpen) {
    for (const QString typed : {"9999", ""}) {
        SCOPED_TRACE(typed.toStdString());
        schedule_first_job();
        office.expect_dialog("work_sel", [&] {
            office.fill("S_K_NO", "9999");
            office.focus("DBGrid1");
            office.click("BitBtn2");
        });
        office.expect_question(
            "工程表の変更が登録されていません。\n工程表を空にすると、この変更は失われます。\n\n空にしますか？",
            Answer::yes);
        choose_job(typed);
        EXPECT_EQ(office.text("E_KOUJI_NO") + office.text("E_kouji_name"), "");
        EXPECT_THAT(local("select CNT from K_KOUTEI_1 union all select CNT from K_KOUTEI_9"), IsEmpty());

        office.expect_message("工事番号を付けて工程表を登録してください。");
        office.press(F3);
        EXPECT_THAT(office.rows("select K_NO from DAT_K_KOUTEI"), IsEmpty());
    }
}

TEST_F(Schedules, TakesStepsAndCaptionsFromTheMaster) {
    db::run_script(office.shared(), R"(
        insert into MAS_KOUTEI_KOUHOU values (3, '平屋');
        insert into MAS_K_KOUTEI (KU_KOUJI, KOUJI_NAME, CD1, CD2, CD3, CD4, T_CD2, E_KOUTEI_1)
            values (3, '地盤', 1, 1, 2, 4, 101, '改良');
        insert into MAS_K_KOUTEI (KU_KOUJI, KOUJI_NAME, CD1, CD2, CD3, CD4) values (3, '地盤', 1, 2, 250, 0);)");
    office.expect_dialog("work_sel", [&] {
        office.fill("S_K_NO", "2601");
        office.focus("DBGrid1");
        office.click("BitBtn2");
    });
    office.press(F5);
    EXPECT_EQ(shown_date("02"), QDate(2026, 11, 30));
    run_scheduling(2);
    EXPECT_EQ(window->windowTitle(), "工程管理 : 平屋");
    EXPECT_EQ(caption(1) + caption(2), "地盤建方工事");
    EXPECT_EQ(office.grid("DBG_1").columns().size(), 199 + 2);

    click_cell(office.grid("DBGrid1"), 2, "E_KOUTEI_1");
    office.type(QString{60, u'長'});
    register_schedule();
    EXPECT_THAT(office.rows("select CNT, SUB_NO, T_CD2, CD2, CD4, CD5 from DAT_K_KOUTEI where CD1 = 1 order by CNT"),
                ElementsAre("1|3|NULL|1|4|5", "2|3|NULL|2|0|249"));
    choose_job("2601");
    EXPECT_THAT(column_texts(office.grid("DBG_1"), "KOUJI_NAME"),
                ElementsAre("", "---工事工程---", QString{60, u'長'}, "改良"));
    EXPECT_EQ(caption(1) + caption(2), "地盤");
}

TEST_F(Schedules, AStepWithoutADurationGetsNoEnd) {
    db::run_script(office.shared(), R"(
        insert into MAS_KOUTEI_KOUHOU values (3, '平屋');
        insert into MAS_K_KOUTEI (KU_KOUJI, CD1, CD2, CD3, CD4, E_KOUTEI_1) values (3, 1, 1, null, 2, '無');
        insert into MAS_K_KOUTEI (KU_KOUJI, CD1, CD2, CD3, CD4, E_KOUTEI_1) values (3, 1, 2, 1, 2, '一');
        insert into MAS_K_KOUTEI (KU_KOUJI, CD1, CD2, CD3, CD4, E_KOUTEI_1) values (3, 1, 3, 3, 3, '三');)");
    choose_job("2601");
    enter_date("01", {2026, 6, 1});
    run_scheduling(2);
    const QString steps = "select E_KOUTEI_1, CD3, CD4, CD5, S_DATE1, E_DATE1 from %1 where CD1 = 1 order by CNT";
    const QStringList expected{"無|NULL|2|NULL|2026/06/03|NULL", "一|1|2|2|2026/06/03|2026/06/03",
                               "三|3|3|5|2026/06/04|2026/06/08"};
    EXPECT_EQ(local(steps.arg("K_KOUTEI_1")), expected);
    EXPECT_EQ(local(steps.arg("K_KOUTEI_9")), expected);
    office.press(F8);
    EXPECT_EQ(local(steps.arg("K_KOUTEI_9")), expected);
}

// A start below 0 counts the working days before the section begins, the first section's before the construction.
TEST_F(Schedules, AStepThatStartsBeforeItsSectionIsDatedAndMovesNeitherStart) {
    db::run_script(office.shared(), R"(
        insert into MAS_KOUTEI_KOUHOU values (3, '平屋');
        insert into MAS_K_KOUTEI (KU_KOUJI, CD1, CD2, CD3, CD4, E_KOUTEI_1) values (3, 1, 1, 1, 0, '仮設');
        insert into MAS_K_KOUTEI (KU_KOUJI, CD1, CD2, CD3, CD4, E_KOUTEI_1) values (3, 1, 2, 40, -5, '先行');
        insert into MAS_K_KOUTEI (KU_KOUJI, CD1, CD2, CD3, CD4, E_KOUTEI_1) values (3, 2, 1, 3, -5, '搬入');
        insert into MAS_K_KOUTEI (KU_KOUJI, CD1, CD2, CD3, CD4, E_KOUTEI_1) values (3, 2, 2, 1, 0, '足場');)");
    const QString steps =
        "select E_KOUTEI_1, CD4, CD5, S_DATE1, E_DATE1 from K_KOUTEI_9 where CD1 < 3 order by CD1, CNT";
    choose_job("2601");
    const struct {
        QString choice, field;
        QDate typed;
        QStringList dated;
        QDate start, framing;
    } cases[] = {{"着工日から",
                  "01",
                  {2026, 6, 1},
                  {"仮設|0|0|2026/06/01|2026/06/01", "先行|-5|34|2026/05/25|2026/07/17",
                   "搬入|30|32|2026/07/13|2026/07/15", "足場|35|35|2026/07/20|2026/07/20"},
                  {2026, 6, 1},
                  {2026, 7, 20}},
                 {"建方工期から",
                  "03",
                  {2026, 7, 1},
                  {"仮設|0|0|2026/05/13|2026/05/13", "先行|-5|34|2026/05/06|2026/06/30",
                   "搬入|30|32|2026/06/24|2026/06/26", "足場|35|35|2026/07/01|2026/07/01"},
                  {2026, 5, 13},
                  {2026, 7, 1}}};
    for (const auto& [choice, field, typed, dated, start, framing] : cases) {
        SCOPED_TRACE(choice.toStdString());
        office.choose("RadioGroup1", choice);
        enter_date(field, typed);
        run_scheduling(2);
        EXPECT_EQ(local(steps), dated);
        // The steps that lead in move neither the construction's start nor the framing's.
        EXPECT_EQ(shown_date("01"), start);
        EXPECT_EQ(shown_date("03"), framing);
        // Its bar runs from its first day to its last, on each working day between them.
        const QString bar = row_texts(office.grid("DBG_1"))[3];
        EXPECT_TRUE(bar.startsWith("先行|□|")) << bar.toStdString();
        EXPECT_EQ(bar.count(u'□'), 40);
        // Called up again, both start where they were scheduled to.
        register_schedule();
        choose_job("2601");
        EXPECT_EQ(shown_date("01"), start);
        EXPECT_EQ(shown_date("03"), framing);
    }
}

// The other PC's schedule stands whole, and this PC learns that it must call the job up again to go on.
TEST_F(Schedules, AScheduleThatAnotherPcRegisteredSinceTheCallUpIsRefused) {
    const QString stored = "select CD1, CD4, CD5, E_KOUTEI_1 from DAT_K_KOUTEI where K_NO = '2601' order by 1, 2, 3, 4";
    const struct {
        const char* what;
        bool registered_first;
        const char* by_the_other_pc;
    } cases[] = {
        {"a first schedule", false,
         "insert into DAT_K_KOUTEI (K_NO, CD1, CNT, CD3, CD4, CD5, E_KOUTEI_1) values ('2601', 1, 1, 1, 0, 0, "
         "'他のPC')"},
        {"a registered one", true,
         "update DAT_K_KOUTEI set E_KOUTEI_1 = '他のPC' where K_NO = '2601' and CD1 = 1 and CNT = 1"},
    };
    for (const auto& [what, registered_first, by_the_other_pc] : cases) {
        SCOPED_TRACE(what);
        office.shared().run("delete from DAT_K_KOUTEI");
        schedule_first_job();
        if (registered_first) register_schedule();
        office.shared().run(by_the_other_pc);
        const QStringList registered = office.rows(stored);
        office.expect_message(
            "この工事の工程は他のパソコンで登録されています。\n工事を呼び出し直してから登録してください。");
        office.press(F3);
        EXPECT_EQ(office.rows(stored), registered);

        // Called up again, it registers; and again, since its own registration is no other PC's.
        // A first schedule is still this PC's change, which calling up drops.
        if (!registered_first)
            office.expect_question("工事番号 2601 の工事を呼び出すと、この変更は失われます。", Answer::yes);
        choose_job("2601");
        EXPECT_THAT(local("select E_KOUTEI_1 from K_KOUTEI_9 where CD1 = 1 and CNT = 1"), ElementsAre("他のPC"));
        register_schedule();
        register_schedule();
        EXPECT_EQ(office.rows(stored), registered);
    }
}

// As with the other lists that a second PC changes: what it deleted is gone as the user wants, and comes back only
// when the user says so.
TEST_F(Schedules, AScheduleThatAnotherPcDeletedSinceTheCallUpIsGoneWithoutAWordAndRegisteredAgainOnlyWhenAsked) {
    const auto steps = [&] { return office.rows("select count(*) from DAT_K_KOUTEI where K_NO = '2601'"); };
    schedule_first_job();
    register_schedule();
    const QStringList registered = steps();
    office.shared().run("delete from DAT_K_KOUTEI where K_NO = '2601'");
    office.expect_question("この工事の工程を削除しますか？", Answer::yes);
    office.press(Shift + F5);
    EXPECT_THAT(steps(), ElementsAre("0"));

    register_schedule();
    office.shared().run("delete from DAT_K_KOUTEI where K_NO = '2601'");
    const QString deleted = "この工事の工程は他のパソコンで削除されています。\n登録し直しますか？";
    office.expect_question(deleted, Answer::no);
    office.press(F3);
    EXPECT_THAT(steps(), ElementsAre("0"));
    office.expect_question(deleted, Answer::yes);
    register_schedule();
    EXPECT_EQ(steps(), registered);
}

TEST_F(Schedules, AScheduleThatAnotherPcRegisteredSinceTheCallUpIsNotDeletedUnseen) {
    schedule_first_job();
    register_schedule();
    office.shared().run("update DAT_K_KOUTEI set E_KOUTEI_1 = '他のPC' where K_NO = '2601' and CD1 = 1 and CNT = 1");
    const QStringList registered = office.rows("select count(*) from DAT_K_KOUTEI where K_NO = '2601'");
    office.expect_question("この工事の工程を削除しますか？", Answer::yes);
    office.expect_error("この工事の工程は他のパソコンで登録されています。\n工事を呼び出し直してから削除してください。");
    office.press(Shift + F5);
    EXPECT_EQ(office.rows("select count(*) from DAT_K_KOUTEI where K_NO = '2601'"), registered);

    // Called up again, it is deleted; and registered and deleted again, since that is its own.
    choose_job("2601");
    for (int round = 0; round < 2; ++round) {
        office.expect_question("この工事の工程を削除しますか？", Answer::yes);
        office.press(Shift + F5);
        EXPECT_THAT(office.rows("select count(*) from DAT_K_KOUTEI where K_NO = '2601'"), ElementsAre("0"));
        register_schedule();
    }
}

// The steps are kept for the job in this PC's work tables as they change, yet only registering keeps them past the end
// of the program: closing before names the schedule and that it will be lost, and No goes back to it.
TEST_F(Schedules, ClosingWithAChangeNotRegisteredSaysSoAndNoGoesBackToIt) {
    const QString pending = "工程表の変更が登録されていません。\n終了すると、この変更は失われます。\n\n終了しますか？";
    const auto type_name = [&](const QString& name) {
        click_cell(office.grid("DBGrid1"), 1, "E_KOUTEI_1");
        office.type(name);
    };
    office.expect_question("終了しますか？", Answer::no);
    office.press(F12);
    const std::function<void()> changes[] = {
        [&] { schedule_first_job(); },
        // A name still being typed counts as well.
        [&] { type_name("地縄"); },
        [&] { office.press(Qt::Key_Insert, Qt::ControlModifier); },
    };
    for (const auto& change : changes) {
        change();
        office.expect_question(pending, Answer::no);
        office.press(F12);
        EXPECT_TRUE(window->isVisible());
        register_schedule();
        office.expect_question("終了しますか？", Answer::no);
        office.press(F12);
    }
    // Called up, the schedule is as registered.
    choose_job("2602");
    choose_job("2601");
    office.expect_question("終了しますか？", Answer::no);
    office.press(F12);
    // Another job, or the same one called up again, asks the same, and No keeps the change and its job's number.
    type_name("遣方");
    const QString other_job =
        "工程表の変更が登録されていません。\n工事番号 2602 "
        "の工事を呼び出すと、この変更は失われます。\n\n呼び出しますか？";
    office.expect_question(other_job, Answer::no);
    choose_job("2602");
    EXPECT_EQ(office.text("E_KOUJI_NO"), "2601");
    EXPECT_EQ(office.text("E_kouji_name"), "山田邸");
    office.expect_question(pending, Answer::yes);
    office.press(F12);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Schedules, AnotherJobCalledUpOverAChangeNotRegisteredAsksFirst) {
    schedule_first_job();
    const int steps = local("select CNT from K_KOUTEI_9").size();
    office.expect_question("工事番号 2602 の工事を呼び出すと、この変更は失われます。", Answer::no);
    choose_job("2602");
    EXPECT_EQ(office.text("E_KOUJI_NO"), "2601");
    EXPECT_EQ(local("select CNT from K_KOUTEI_9").size(), steps);
    office.expect_question("工事番号 2602 の工事を呼び出すと、この変更は失われます。", Answer::yes);
    choose_job("2602");
    EXPECT_EQ(office.text("E_kouji_name"), "佐藤邸");
    EXPECT_EQ(local("select CNT from K_KOUTEI_9").size(), 0);
}

TEST_F(Schedules, ShowsTheChartAndWritesItsLayout) {
    schedule_first_job();
    const ui::Grid& chart = office.grid("DBG_1");
    const QStringList rows = row_texts(chart);
    EXPECT_TRUE(rows[0].startsWith("|1|2|3|4|5|6|7|8|"));
    EXPECT_TRUE(rows[1].startsWith("---工事工程---|月|火|水|木|金|土|日|"));
    EXPECT_TRUE(rows[7].startsWith("配筋|||||□|||□||"));
    EXPECT_EQ(chart.columns()[6].color, 15793151);
    EXPECT_EQ(chart.columns()[7].color, 65535);
    // Every page has the one chart, reaching the edge of the page.
    for (const QString section : {"1", "2", "7"}) {
        SCOPED_TRACE(section.toStdString());
        office.choose("PageControl1", caption(section.toInt()));
        const ui::Grid& shown = office.grid("DBG_" + section);
        EXPECT_EQ(shown.cell_rect(0, 0).left(), 0) << "no marker of the current row";
        EXPECT_EQ(shown.cell_rect(0, static_cast<int>(shown.columns().size()) - 1).right() + 1,
                  shown.viewport()->width());
        EXPECT_EQ(shown.frameStyle(), chart.frameStyle());
        EXPECT_EQ(shown.font(), chart.font());
    }
    office.screenshot("last section");
    EXPECT_EQ(sys::read_lines("DbgridA1.frm")->at(7),
              "S7                      , 24,2,日付                                    ,2,0,-2147483643,2,ＭＳ 明朝     "
              "  ,10, 7");
}

TEST_F(Schedules, RegistersAllOrNothingAndNeverWithoutANumber) {
    office.expect_message("工事番号を付けて工程表を登録してください。");
    office.press(F3);

    choose_job("2601");
    office.focus("DBGrid1");
    click_cell(office.grid("DBGrid1"), 1, "E_KOUTEI_1");
    office.type("旧");
    register_schedule();
    click_cell(office.grid("DBGrid1"), 1, "E_KOUTEI_1");
    office.type("新");
    office.press(Qt::Key_Insert, Qt::ControlModifier);
    const auto names = [&] { return office.rows("select E_KOUTEI_1 from DAT_K_KOUTEI order by CNT"); };
    office.fail_each_write(
        window->shared(), [&] { register_schedule(); }, [&] { EXPECT_THAT(names(), ElementsAre("旧")); });
    EXPECT_THAT(names(), ElementsAre("新", "NULL"));

    EXPECT_GT(office.fail_each_write(
                  window->shared(),
                  [&] {
                      office.expect_question("この工事の工程を削除しますか？", Answer::yes);
                      office.press(Shift + F5);
                  },
                  [&] { EXPECT_THAT(names(), ElementsAre("新", "NULL")); }),
              0);
    EXPECT_THAT(names(), IsEmpty());
    EXPECT_EQ(row_texts(office.grid("DBGrid1")).size(), 2);
}

TEST_F(Schedules, ANumberTypedOverTheShownJobNamesAJobAndAsksBeforeItsScheduleGoes) {
    db::run_script(office.shared(), R"(
        insert into DAT_KOUJI (K_NO, K_NAME1) values ('2603', '鈴木邸');
        insert into DAT_K_KOUTEI (CNT, K_NO, SUB_NO, CD1, E_KOUTEI_1) values (1, '2602', 0, 1, '佐藤邸の工程');)");
    schedule_first_job();
    const int steps = local("select CNT from K_KOUTEI_9").size();
    const auto stored = [&](const QString& job) {
        return office.rows("select CNT from DAT_K_KOUTEI where K_NO = '" + job + "'").size();
    };
    const auto press_over = [&](const QString& number, ui::FunctionKey key) {
        office.fill("E_KOUJI_NO", number);
        office.press(key);
    };
    for (const ui::FunctionKey key : {F3, Shift + F5}) {
        office.expect_message("工事番号 9999 の工事はありません。");
        press_over("9999", key);
        EXPECT_EQ(office.focused(), "E_KOUJI_NO");
    }
    EXPECT_EQ(stored("9999"), 0);

    const QString replace = "工事番号 2602（佐藤邸）の登録済の工程を、表示中の工程で置き換えますか？";
    office.expect_question(replace, Answer::no);
    press_over("2602", F3);
    EXPECT_EQ(stored("2602"), 1);
    EXPECT_EQ(office.text("E_kouji_name"), "山田邸");
    office.expect_question(replace, Answer::yes);
    register_schedule();
    EXPECT_EQ(stored("2602"), steps);
    EXPECT_EQ(office.text("E_kouji_name"), "佐藤邸");

    // To a job that has no schedule yet it is copied without a question.
    office.expect_message("登録しました。");
    press_over("2603", F3);
    EXPECT_EQ(stored("2603"), steps);

    office.expect_question("工事番号 2601（山田邸）の工程を削除しますか？", Answer::yes);
    press_over("2601", Shift + F5);
    EXPECT_EQ(stored("2601"), 0);
    EXPECT_EQ(stored("2603"), steps);
}

TEST_F(Schedules, ATypedJobWithoutAScheduleShowsItsOwnDates) {
    office.shared().run("update DAT_KOUJI set X_DATE04 = '2026-08-03' where K_NO = '2602'");
    schedule_first_job();
    office.expect_question("工事を呼び出すと、この変更は失われます。", Answer::yes);
    choose_job("2602");
    EXPECT_FALSE(shown_date("01").isValid());
    EXPECT_EQ(shown_date("03"), QDate(2026, 8, 3));
    EXPECT_FALSE(shown_date("02").isValid());
    office.expect_message("着工予定日をセットして下さい。");
    office.press(F2);
    choose_job("2601");
    EXPECT_EQ(shown_date("01"), QDate(2026, 6, 1));
    EXPECT_EQ(shown_date("02"), QDate(2026, 11, 30));
}

TEST_F(Schedules, EveryKeyOnTheJobSaysWhyWithoutAJob) {
    for (const ui::FunctionKey key : {F2, F8, Shift + F5}) {
        office.expect_message("工事を呼び出してください。");
        office.press(key);
        EXPECT_EQ(office.focused(), "E_KOUJI_NO");
    }
    EXPECT_THAT(local("select CNT from K_KOUTEI_9"), IsEmpty());
}

TEST_F(Schedules, RowCommandsKeepWhatWasTypedAndTheCopyInStep) {
    choose_job("2601");
    office.choose("PageControl1", "建方工事");
    ui::Grid& grid = office.grid("DBGrid2");
    office.focus("DBGrid2");
    click_cell(grid, 1, "E_KOUTEI_1");
    office.type("a");
    office.press(Qt::Key_Down);
    office.type("b");
    office.press(Qt::Key_Insert);
    office.type("c");
    office.press(Qt::Key_Insert, Qt::ControlModifier);
    office.type("d");
    office.press(Qt::Key_Up);
    EXPECT_THAT(local("select CNT, CD1, CD2, E_KOUTEI_1 from K_KOUTEI_2 order by CNT"),
                ElementsAre("1|2|0|a", "2|2|2|c", "3|2|3|d", "4|2|0|b"));
    expect_copy_in_step(2);

    office.fail_each_write(
        window->local(), [&] { office.press(Shift + F4); },
        [&] { EXPECT_EQ(local("select CNT from K_KOUTEI_2").size(), 4); });
    EXPECT_THAT(local("select CNT, E_KOUTEI_1 from K_KOUTEI_2 order by CNT"), ElementsAre("1|a", "2|d", "3|b"));
    EXPECT_EQ(grid.dataset().record_number(), 2);
    expect_copy_in_step(2);
}

TEST_F(Schedules, TypingIntoAnEmptiedSectionStartsARow) {
    schedule_first_job();
    office.screenshot("scheduled");
    office.expect_question("工事番号 2602 の工事を呼び出すと、この変更は失われます。", Answer::yes);
    choose_job("2602");
    office.focus("DBGrid1");
    office.press(Qt::Key_Right);
    office.press(Shift + F4);
    register_schedule();
    EXPECT_THAT(office.rows("select CNT from DAT_K_KOUTEI"), IsEmpty());

    office.type("地鎮祭\n");
    EXPECT_THAT(local("select CNT, CD1, E_KOUTEI_1 from K_KOUTEI_9"), ElementsAre("1|1|地鎮祭"));
}

TEST_F(Schedules, EditsCellsByKeyCalendarAndPicker) {
    schedule_first_job();
    ui::Grid& grid = office.grid("DBGrid1");
    click_cell(grid, 1, "CD3");
    office.type("6\n");
    EXPECT_EQ(grid.selected_field(), "E_KOUTEI_2");
    office.type("\n\n\n");
    EXPECT_EQ(grid.selected_field(), "E_KOUTEI_1");
    EXPECT_EQ(grid.dataset().record_number(), 2);

    pick_date("DBGrid1", 2, "E_DATE1", {2026, 6, 9});
    pick_date("DBGrid1", 2, "S_DATE2", {2027, 1, 5});
    EXPECT_THAT(office.text("Label56").toStdString(), testing::HasSubstr("日付の変更は"));
    office.press(Qt::Key_Backspace);
    office.expect_dialog("trad_sen2", [&] { office.click("BitBtn2"); });
    test::double_click_cell(grid, 2, "E_KOUTEI_4");
    EXPECT_THAT(local("select CD3, E_DATE1, S_DATE2, E_DATE2, E_KOUTEI_4 from K_KOUTEI_1 where CNT < 3 order by CNT"),
                ElementsAre("6|2026/06/08|NULL|NULL|NULL", "7|2026/06/09|NULL|2027/01/05|O'大和"));
    expect_copy_in_step(1);

    // A planned end stays cleared until the row is left.
    click_cell(grid, 2, "E_DATE1");
    office.press(Qt::Key_Delete);
    EXPECT_EQ(column_texts(grid, "E_DATE1")[1], "");
    expect_copy_in_step(1);
    office.press(Qt::Key_Down);
    EXPECT_EQ(column_texts(grid, "E_DATE1")[1], "06/09");
}

TEST_F(Schedules, AnEndPickedBeforeItsStartIsRefusedByBothCaptions) {
    schedule_first_job();
    const QString step = "select CD3, S_DATE1, E_DATE1, S_DATE2, E_DATE2 from K_KOUTEI_1 where CNT = 2";
    pick_date("DBGrid1", 2, "S_DATE2", {2026, 6, 10});
    const QStringList before = local(step);
    const struct {
        const char* field;
        QDate date;
        const char* refusal;
    } cases[] = {
        {"E_DATE1",
         {2026, 5, 29},
         "「完了予定」が「開始予定」より前になっています。\n完了予定には開始予定と同じか、それより後の日付を選んでくだ"
         "さい。"},
        {"E_DATE2",
         {2026, 6, 9},
         "「完了日」が「開始日」より前になっています。\n完了日には開始日と同じか、それより後の日付を選んでください。"},
        {"S_DATE2",
         {2026, 6, 11},
         "「開始日」が「完了日」より後になっています。\n開始日には完了日と同じか、それより前の日付を選んでください。"},
    };
    for (const auto& [field, date, refusal] : cases) {
        office.expect_dialog("Form_calen", [&] {
            office.find<QCalendarWidget>("MonthCalendar1").setSelectedDate(date);
            office.click("BitBtn1");
        });
        office.expect_error(refusal);
        test::double_click_cell(office.grid("DBGrid1"), 2, field);
        EXPECT_EQ(local(step), before) << field;
    }
    // The same day is no refusal.
    pick_date("DBGrid1", 2, "E_DATE2", {2026, 6, 10});
    EXPECT_THAT(local("select S_DATE2, E_DATE2 from K_KOUTEI_1 where CNT = 2"), ElementsAre("2026/06/10|2026/06/10"));
}

TEST_F(Schedules, AnEmptiedDurationShowsTheZeroItIsRegisteredAs) {
    schedule_first_job();
    ui::Grid& grid = office.grid("DBGrid1");
    const QString name = column_texts(grid, "E_KOUTEI_1")[0];
    // As soon as the cell is left for another of its row, and after Enter.
    click_cell(grid, 1, "CD3");
    office.press(Qt::Key_Backspace);
    click_cell(grid, 1, "E_KOUTEI_2");
    EXPECT_EQ(column_texts(grid, "CD3")[0], "0");
    click_cell(grid, 1, "CD3");
    office.press(Qt::Key_Backspace);
    office.type("\n");
    EXPECT_EQ(column_texts(grid, "CD3")[0], "0");
    EXPECT_THAT(local("select CD3 from K_KOUTEI_9 where CD1 = 1 and CNT = 1"), ElementsAre("0"));
    register_schedule();
    EXPECT_THAT(office.rows("select CD3 from DAT_K_KOUTEI where K_NO = '2601' and CD1 = 1 and E_KOUTEI_1 = :NAME",
                            {{"NAME", name}}),
                ElementsAre("0"));
}

TEST_F(Schedules, RevisionCarriesAMoveIntoLaterSections) {
    schedule_first_job();
    ui::Grid& grid = office.grid("DBGrid1");
    click_cell(grid, 12, "E_KOUTEI_1");
    office.press(Qt::Key_Down);
    pick_date("DBGrid1", 13, "S_DATE1", {2026, 6, 2});
    pick_date("DBGrid1", 13, "E_DATE1", {2026, 6, 3});
    const auto framing_start = [&] { return local("select S_DATE1 from K_KOUTEI_2 where CNT = 1").join(""); };
    EXPECT_EQ(framing_start(), "2026/06/24");

    pick_date("DBGrid1", 6, "S_DATE1", {2026, 6, 8});  // from Friday to Monday
    office.press(F8);
    EXPECT_EQ(framing_start(), "2026/06/25");
    EXPECT_THAT(local("select S_DATE1, E_DATE1 from K_KOUTEI_1 where CNT in (6, 13) order by CNT"),
                ElementsAre("2026/06/08|2026/06/09", "2026/06/02|2026/06/03"));

    click_cell(grid, 12, "CD3");
    office.type("3");
    office.press(F8);
    EXPECT_THAT(local("select E_DATE1 from K_KOUTEI_2 where CNT = 1"), ElementsAre("2026/06/29"));
    expect_copy_in_step(2);
}

TEST_F(Schedules, HandsTheCurrentStepToThePhotoLedger) {
    sys::remove_file("pictureledger");
    office.expect_message("オプション機能です。");
    office.press(F10);
    sys::write_bytes("pictureledger", "");
    QFile::setPermissions("pictureledger", QFile::ReadOwner | QFile::ExeOwner);

    schedule_first_job();
    click_cell(office.grid("DBGrid1"), 6, "E_KOUTEI_1");
    const auto hand_over = [&] {
        office.expect_question("写真台帳を開きますか？", Answer::yes);
        office.press(F10);
    };
    hand_over();
    EXPECT_THAT(*sys::read_lines("..\\local\\koutei_syasin.TXT"),
                ElementsAre("2601", "山田邸", "1", "基礎工事", "0", "配筋", "配筋検査", "", "'6/5/2026'", "'6/8/2026'",
                            "", ""));
    EXPECT_EQ(sys::read_lines("..\\local\\syasin_no.TXT")->size(), 8);
    EXPECT_TRUE(sys::folder_exists("..\\syasin\\2601"));
    EXPECT_THAT(office.programs.started(), ElementsAre("pictureledger.EXE"));

    // A number typed over the open job hands its steps over only under a job's own number and name.
    for (const QString number : {"9999", "..\\elsewhere"}) {
        office.expect_message("工事番号 " + number + " の工事はありません。");
        office.fill("E_KOUJI_NO", number);
        office.press(F10);
        EXPECT_EQ(office.focused(), "E_KOUJI_NO");
    }
    EXPECT_FALSE(sys::folder_exists("..\\elsewhere"));
    const QString other = "工事番号 2602（佐藤邸）の写真台帳を、表示中の工程で開きますか？";
    office.fill("E_KOUJI_NO", "2602");
    office.expect_question(other, Answer::no);
    office.press(F10);
    EXPECT_EQ(office.programs.started().size(), 1);
    office.expect_question(other, Answer::yes);
    office.press(F10);
    EXPECT_THAT(sys::read_lines("..\\local\\koutei_syasin.TXT")->mid(0, 6),
                ElementsAre("2602", "佐藤邸", "1", "基礎工事", "0", "配筋"));
    EXPECT_EQ(office.programs.started().size(), 2);
}

// The ledger takes the hand-over line by line: a step name pasted from a spreadsheet's cell, or stored with a line
// end before, stays on its own line.
TEST_F(Schedules, AStepNameWithALineEndIsHandedOverOnItsOwnLine) {
    // The site's program is a link to the one built: it is replaced, not written through.
    sys::remove_file("pictureledger");
    sys::write_bytes("pictureledger", "");
    QFile::setPermissions("pictureledger", QFile::ReadOwner | QFile::ExeOwner);
    schedule_first_job();
    click_cell(office.grid("DBGrid1"), 6, "E_KOUTEI_1");
    office.paste("鉄筋\r\n");
    office.type("\t");
    office.expect_question("写真台帳を開きますか？", Answer::yes);
    office.press(F10);
    const QStringList handed = sys::read_lines("..\\local\\koutei_syasin.TXT").value();
    EXPECT_EQ(handed.size(), 12);
    EXPECT_EQ(handed.value(5), "鉄筋");
    EXPECT_EQ(handed.value(6), "配筋検査");

    schedule::Step step{.section = 1, .code = 0, .name = "配筋\r\n", .inspection = "配筋\t検査"};
    schedule::write_hand_over({.job = "2601", .job_name = "山田邸", .section_name = "基礎\n工事", .step = step});
    EXPECT_THAT(sys::read_lines("..\\local\\koutei_syasin.TXT").value(),
                ElementsAre("2601", "山田邸", "1", "基礎 工事", "0", "配筋", "配筋 検査", "", "", "", "", ""));
}

TEST_F(Schedules, PrintsTheShownSectionOrAllSeven) {
    schedule_first_job();
    pick_date("DBGrid1", 1, "S_DATE2", {2026, 5, 29});
    office.expect_dialog("Form4", [&] { office.click("BitBtn1"); });
    office.press(F11);
    EXPECT_EQ(office.printer.jobs.at(0).route, report::Route::preview);
    const report::Page page = office.printer.last().pages.at(0);
    EXPECT_THAT(page.texts(),
                IsSupersetOf({"基礎工事  '2026/5/29'～'2026/6/23'迄", "作成日:2026年4月15日", "営業担当;"}));
    EXPECT_EQ(page.text_at(30 + 183, 81 + 6) + page.text_at(30 + 183, 81 + 19), "29金");
    // The range ends on 23 June; the days after it are numbered too.
    EXPECT_EQ(page.text_at(30 + 183 + 20 * 30, 81 + 6) + page.text_at(30 + 183 + 20 * 30, 81 + 19), "28日");

    office.expect_dialog("Form4", [&] { office.click("BitBtn2"); });
    office.press(F11);
    ASSERT_EQ(office.printer.jobs.size(), 8);
    EXPECT_EQ(office.printer.jobs.back().route, report::Route::printer);
    EXPECT_THAT(office.printer.last().texts(), Contains("竣工引渡し"));

    // To a PDF file: one file of the seven papers in their order.
    office.printer.answer = report::PrinterChoice{};
    office.expect_dialog("Form4", [&] { office.click("BitBtn2"); });
    office.press(F11);
    ASSERT_EQ(office.printer.jobs.size(), 9);
    EXPECT_EQ(office.printer.jobs.back().route, report::Route::pdf);
    QStringList sections;
    for (const report::Page& page : office.printer.last().pages) {
        sections.push_back(page.text_at(152 + 2, 64 + 6).section("  ", 0, 0));
    }
    EXPECT_THAT(sections, ElementsAre("基礎工事", "建方工事", "設備断熱/外部1", "PB造作/外部2", "内装･電気/外構1",
                                      "仕上造作/外構2", "最終仕上"));
}

TEST(ProcessChart, PlacesBarsAndCopesWithMissingDates) {
    const auto bars_of = [](const schedule::Steps& steps) {
        std::vector<std::pair<int, int>> bars;
        for (const report::Box& box : schedule::process_chart({}, "基礎", steps).pages.at(0).all<report::Box>()) {
            // The outline lies inside the bar, and the band starts at the margin.
            const QRectF bar = box.box.adjusted(-0.5, 0, 0.5, 0).translated(-report::mm(8), 0);
            if (qRound(bar.height()) == 19) bars.emplace_back(qRound(bar.left()), qRound(bar.width()));
        }
        return bars;
    };
    const QDate day{2026, 6, 1};
    const schedule::Step end_only{.actual = {{}, day.addDays(1)}};
    EXPECT_THAT(bars_of({{.planned = {day, {}}}, {.planned = {day.addDays(2), day.addDays(4)}}, end_only}),
                ElementsAre(std::pair{173, 23}, std::pair{213, 63}, std::pair{193, 23}));
    EXPECT_THAT(bars_of({end_only}), IsEmpty());
    EXPECT_THAT(schedule::process_chart({}, "基礎", {end_only}).texts(), Contains("基礎"));

    // Only days that are numbered have their columns.
    const auto day_columns = [](const schedule::Steps& steps) {
        const auto rules = schedule::process_chart({}, "基礎", steps).pages.at(0).all<report::Rule>();
        return std::ranges::count_if(rules, [](const report::Rule& rule) { return rule.pen.style == Qt::DotLine; });
    };
    EXPECT_EQ(day_columns({{.planned = {day, day}}}), 30);
    EXPECT_EQ(day_columns({schedule::Step{}}), 0);
}

// A bar that runs past the last day of the chart stops there with the date it ends on, month and day, and one that
// starts after it shows its start day alone, rather than covering the inspections and leaving the paper; the longest
// texts that the screen keeps shrink into their places.
TEST(ProcessChart, KeepsBarsToItsDaysAndTextsToTheirPlaces) {
    const QString name = QString{"基礎配筋検査"}.repeated(10);
    const schedule::ChartHeading heading{{"2026", "12", "30"}, {"2026", "12", "30"}, name.left(40), name.left(40)};
    const QDate day{2026, 6, 1};
    const schedule::Step step{.name = name,
                              .inspection = QString{"配筋検査"}.repeated(25),
                              .inspection_details = QString{"かぶり厚さ確認"}.repeated(36),
                              .trader = QString{"緑野建設"}.repeated(20),
                              .planned = {day.addDays(28), day.addDays(33)},
                              .actual = {day, day.addDays(40)}};
    const report::Document chart =
        schedule::process_chart(heading, name.left(40), {step, {.planned = {day.addDays(35), day.addDays(36)}}});
    EXPECT_THAT(chart.cut_texts(), IsEmpty());
    EXPECT_THAT(chart.overlapping_texts(), IsEmpty());
    const QRectF days{report::mm(8) + 173, 0, 621, 1000};
    std::vector<QRectF> bars;
    for (const report::Box& box : chart.pages.at(0).all<report::Box>()) {
        if (box.fill == ui::colors::aqua || box.fill == ui::colors::silver) bars.push_back(box.box);
    }
    ASSERT_EQ(bars.size(), 2) << "the step after the last day has no bar";
    for (const QRectF& bar : bars) EXPECT_TRUE(days.contains(bar)) << bar.left() << " " << bar.right();
    EXPECT_THAT(chart.texts(), IsSupersetOf({"29", "～7/4", "～7/11"}));
    // The start of a process after the last day stands where the latest starts stand, as "29" does.
    std::vector<std::pair<QString, int>> planned_days;
    for (const report::Text& text : chart.pages.at(0).all<report::Text>()) {
        if (text.fill == ui::colors::aqua)
            planned_days.emplace_back(text.text, qRound(text.box.left() - report::mm(8)));
    }
    EXPECT_THAT(planned_days, UnorderedElementsAre(std::pair{QString{"29"}, 700}, std::pair{QString{"～7/4"}, 770},
                                                   std::pair{QString{"6"}, 700}));
}

TEST(SampleSchedule, LoadsAndRevisesWithoutMovingADate) {
    test::Office office{test::Office::Contents::sample};
    auto& window = office.start<schedule::ScheduleWindow>();
    office.type("1008\n");
    office.press(F8);
    EXPECT_EQ(test::rows_as_text(window.local(), planned_dates),
              office.rows(QString{planned_dates}.replace("K_KOUTEI_9", "DAT_K_KOUTEI where K_NO = '1008'")));
    office.choose("PageControl1", "設備断熱/外部1");
    office.expect_dialog("Form4", [&] { office.click("BitBtn1"); });
    office.press(F11);
    EXPECT_THAT(office.printer.last().cut_texts(), IsEmpty());
}

}  // namespace
