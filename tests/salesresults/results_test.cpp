#include "common/screens/sales_status/sales_status_dialog.h"
#include "platform/db/schema.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "salesresults/results_window.h"
#include "support/office.h"

namespace {

using namespace ui::keys;
using test::row_texts;
using testing::ElementsAre;

/// February 2025, in a business year that began on 21 March 2024.
const char* const business = R"(
    insert into LOOK_KIHON (CD, NAME) values (202, '20');
    insert into LOOK_E_KUBUN (CD, NAME) values (1, '新''築');
    insert into LOOK_MENDAN (CD, NAME) values (2, '展示場');
    insert into MAS_SYAIN (CD, NAME) values (1, '佐藤');
    insert into MAS_SYAIN (CD, NAME) values (2, '暇人');
    insert into MAS_SYAIN (CD, NAME, E_DATE04) values (3, '削除済', '2024-01-01');

    insert into DAT_SOVAN_S (T_CD, T_CD2, CD_TANTOU_1, KU_06, E_DATE01) values (1, 1, 1, 3, '2025-02-01');
    insert into DAT_SOVAN_S (T_CD, T_CD2, CD_TANTOU_1, KU_06, E_DATE01) values (2, 2, 1, 13, '2025-03-01');
    insert into DAT_SOVAN_S (T_CD, T_CD2, CD_TANTOU_1, KU_06, E_DATE04) values (3, 3, 1, 4, '2025-01-01');
    insert into DAT_SOVAN_S (T_CD, T_CD2, CD_TANTOU_1, KU_06) values (4, 4, 3, 5);
    insert into DAT_SOVAN_S (T_CD, T_CD2, CD_TANTOU_1, KU_04, KU_05, KU_06, E_DATE01, E_DATE03, KIN_05, KIN_10)
        values (5, 5, 1, 1, 2, 10, '2024-11-29', '2025-02-28', 20000000, 500000);
    insert into DAT_SOVAN_S (T_CD, T_CD2, CD_TANTOU_1, KU_06, E_DATE03, KIN_05) values (6, 6, 1, 10, '2025-02-01', 3000);
    insert into DAT_SOVAN_S (T_CD, T_CD2, CD_TANTOU_1, KU_06, E_DATE03, KIN_06) values (7, 7, 1, 10, '2024-03-21', 40);
    insert into DAT_SOVAN_S (T_CD, T_CD2, CD_TANTOU_1, KU_06, E_DATE03, KIN_06) values (8, 8, 1, 10, '2024-03-20', 1);

    insert into DAT_E_KOUTEI (CNT, T_CD2, E_DATE1) values (1, 1, '2024-12-01');
    insert into DAT_E_KOUTEI (CNT, T_CD2, E_DATE1) values (2, 1, '2024-12-01');
    insert into DAT_E_KOUTEI (CNT, T_CD2, E_DATE1) values (3, 1, '2025-02-28');
    insert into DAT_E_KOUTEI (CNT, T_CD2, E_DATE1) values (4, 1, '2025-03-01');
    insert into DAT_E_KOUTEI (CNT, T_CD2, E_DATE1) values (5, 5, '2025-02-02');)";

struct SalesResults : testing::Test {
    SalesResults() { db::run_script(office.shared(), business); }

    /// The viewer and the dialog are one screen: the keys below, and the list as wide as the window.
    void expect_the_one_screen() {
        const ui::Grid& grid = office.grid("DBGrid1");
        grid.window()->resize(1600, 860);
        QCoreApplication::processEvents();
        const QWidget& keys = office.find("SB02");
        EXPECT_GT(keys.mapTo(grid.window(), QPoint{}).y(), grid.mapTo(grid.window(), QPoint{}).y() + grid.height());
        const int last = static_cast<int>(grid.columns().size()) - 1;
        EXPECT_GT(grid.title_rect(last).right(), grid.viewport()->width() * 9 / 10);
    }

    void expect_february() {
        EXPECT_THAT(row_texts(office.grid("DBGrid1")), ElementsAre("佐藤|2|1|1|2|||2|2|3|20,503,000|20,503,040"));
        EXPECT_THAT(row_texts(office.grid("DBGrid2")), ElementsAre("|||1|3,000", "新'築|展示場|2.9|1|20,000,000"));
    }

    test::Office office;
    sys::FixedClock clock{QDate{2025, 3, 20}};
};

TEST_F(SalesResults, TheViewerAndTheDialogGiveTheSameFigures) {
    auto& viewer = office.start<salesresults::ResultsWindow>();
    office.fill("TUKI01", "2");
    EXPECT_EQ(office.text("NEN02") + office.text("TUKI02") + office.text("HI02"), "2025228");
    office.press(F2);
    office.press(F2);
    EXPECT_EQ(office.text("NEN02") + office.text("TUKI02") + office.text("HI02"), "2024321");
    expect_february();
    expect_the_one_screen();
    office.screenshot("viewer");

    common::LocalDatabase local{"SOVAN.fdb"};
    common::SalesStatusDialog dialog{viewer.shared(), local};
    office.expect_dialog("Form5", [&] {
        office.type("\n2");
        office.press(F2);
        expect_february();
        expect_the_one_screen();
        office.screenshot("dialog");
        office.press(F4);
        office.screenshot("analysis");
        office.expect_message("ヘルプの資料がありません。");
        office.press(F1);
        EXPECT_TRUE(office.grid("DBGrid2").isVisible());
        office.press(F12);
    });
    dialog.run();
}

TEST_F(SalesResults, AYearThatIsStillBeingTypedGetsItsCentury) {
    office.start<salesresults::ResultsWindow>();
    office.fill("TUKI01", "2");
    for (const char* year : {"NEN01", "NEN02"}) {
        office.fill(year, "25");
        office.press(F2);
        expect_february();
    }
}

TEST_F(SalesResults, AYearInFullWidthDigitsIsThatYearAndOneOfLettersIsRefusedByItsField) {
    auto& viewer = office.start<salesresults::ResultsWindow>();
    const std::pair<const char*, const char*> years[] = {{"NEN01", "月度実績の年"}, {"NEN02", "累計の年"}};
    office.fill("TUKI01", "2");
    for (const auto& [year, caption] : years) {
        office.fill(year, "２０２５");
        office.press(F2);
        expect_february();
        office.fill(year, "２０２５\t");
        EXPECT_EQ(office.text(year), "2025");

        office.fill(year, "abc");
        office.expect_error(QString{"「"} + caption + "」には数値を入力してください。");
        office.press(F2);
        EXPECT_EQ(office.focused(), year);
        expect_february();  // the figures of the month before stay
        office.fill(year, "abc\t");
        EXPECT_EQ(office.text(year), "abc");
        office.fill(year, "2025");
    }
    office.fill("TUKI01", "0");
    office.expect_error("「月度実績の月」には1から12までの数を入力してください。");
    office.press(F2);

    // The dialog of the sales program reads a year as the viewer does when it is left.
    common::LocalDatabase local{"SOVAN.fdb"};
    common::SalesStatusDialog dialog{viewer.shared(), local};
    office.expect_dialog("Form5", [&] {
        office.fill("NEN01", "２０２５\t");
        EXPECT_EQ(office.text("NEN01"), "2025");
        office.fill("NEN01", "abc\t");
        EXPECT_EQ(office.text("NEN01"), "abc");
        office.expect_error("「月度実績の年」には数値を入力してください。");
        office.press(F2);
        office.press(F12);
    });
    dialog.run();
}

TEST_F(SalesResults, TheViewerReplacesALostConnectionAndGivesUpAfterFourAttempts) {
    auto& viewer = office.start<salesresults::ResultsWindow>();
    office.fill("TUKI01", "2");
    int failures = 3;
    viewer.shared().set_observer([&](const QString&) {
        if (failures-- > 0) throw db::Error{db::Error::Kind::lost_connection, "切断"};
    });
    office.press(F2);
    expect_february();

    failures = 4;
    office.expect_error("データーベースにアクセスできません。");
    office.press(F2);
    viewer.shared().set_observer({});
}

TEST_F(SalesResults, TheShownListIsPrintedForThePeriodThatWasLoaded) {
    office.start<salesresults::ResultsWindow>();
    office.fill("TUKI01", "2");
    office.press(F2);
    office.fill("TUKI01", "7");
    office.press(F11);
    const auto& page = office.printer.last().pages.at(0);
    EXPECT_THAT(page.texts(), testing::Contains("2024年3月21日から2025年2月28日迄"));
    EXPECT_THAT(page.row_of("佐藤"),
                ElementsAre("佐藤", "1", "2", "1", "2", "2", "2", "3", "20,503,000", "20,503,040"));

    office.choose("PageControl1", "営業実績分析表");
    office.press(F11);
    EXPECT_THAT(office.printer.last().pages.at(0).row_of("展示場"),
                ElementsAre("新'築", "展示場", "2.9", "1", "20,000,000"));

    office.printer.answer.reset();
    office.press(F11);
    EXPECT_EQ(office.printer.jobs.size(), 2);
}

TEST_F(SalesResults, AListPrintedBeforeItIsLoadedShowsThePeriodOfItsPaper) {
    office.start<salesresults::ResultsWindow>();
    office.fill("TUKI01", "2");
    office.press(F11);
    EXPECT_THAT(office.printer.last().pages.at(0).texts(), testing::Contains("2024年3月21日から2025年2月28日迄"));
    EXPECT_EQ(office.text("NEN02") + "/" + office.text("TUKI02") + "/" + office.text("HI02"), "2024/3/21");
}

TEST_F(SalesResults, OnlyALoadedListIsExportedAndAFailureIsShown) {
    office.start<salesresults::ResultsWindow>();
    office.expect_message("「読　込」で実績を読み込んでください。");
    office.press(F10);
    office.fill("TUKI01", "6");
    office.press(F2);
    office.choose("PageControl1", "営業実績分析表");
    office.expect_message("一覧に出力する行がありません。");
    office.press(F10);

    office.fill("TUKI01", "2");
    office.press(F2);
    office.choose("PageControl1", "営業実績分析表");

    office.expect_file_dialog(office.folder() + "/分析");
    office.press(F10);
    EXPECT_EQ(sys::read_lines("..\\分析.CSV")->first(), R"("営業区分","面談区分","営業期間","契約件数","契約金額")");

    office.expect_file_dialog("/proc/分析.CSV");
    office.expect_error("分析.CSV");
    office.press(F10);

    // The file names no period, and the list shown is another period's than the edits'.
    const QString not_loaded = "画面の期間の実績は読み込まれていません。\n「読　込」で実績を読み込んでください。";
    office.fill("NEN01", "9999");
    office.expect_error("「月度実績の年」");
    office.press(F2);
    office.expect_message(not_loaded);
    office.press(F10);
    office.fill("NEN01", "2025");
    office.fill("TUKI01", "7");
    office.expect_message(not_loaded);
    office.press(F10);
    office.fill("TUKI01", "2");
    office.press(F2);
    office.expect_file_dialog(office.folder() + "/分析");
    office.press(F10);
}

TEST_F(SalesResults, WithoutADatabaseTheViewerSaysSoAndEnds) {
    sys::write_lines("NET.TXT", {"..\\NOWHERE.FDB"});
    office.expect_error("データーベースにアクセスできません。");
    EXPECT_FALSE(office.start<salesresults::ResultsWindow>().isVisible());
}

}  // namespace
