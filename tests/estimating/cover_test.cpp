#include <QTemporaryDir>

#include "estimating/store/start_up.h"
#include "estimator.h"
#include "platform/db/schema.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/ui/busy.h"

namespace estimating {
namespace {

TEST(Start, AnOlderDatabaseGetsWhatItLacksAndTheFirstEstimateCarriesTax) {
    test::Office office;
    db::drop_table(office.shared(), "LOOK_KIHON");
    office.shared().run("alter table DAT_MITUMORI_H drop MEMO26, drop KU_ROCK");
    office.shared().run("delete from LOOK_TAX_RATE");
    office.start<EstimatingWindow>();
    EXPECT_EQ(office.text("E_ZEI_RITU"), "10.00");
    EXPECT_THAT(office.rows("select MEMO26, KU_ROCK from DAT_MITUMORI_H"), IsEmpty());
    const QByteArray layout = sys::read_bytes("DBGRIDB.FRM").value();
    EXPECT_EQ(layout.size(), 19 * 114);
    EXPECT_TRUE(QDir{"../LOCAL/mitumori"}.exists());
}

// The window takes its shape before it shows, from the database that it cannot reach: that is told once, and the
// program ends without asking.
TEST(Start, AMissingDatabaseIsReportedOnceAndEndsTheProgramWithoutAQuestion) {
    test::Office office;
    sys::write_lines("NET.TXT", {"..\\NOWHERE.FDB"});
    office.expect_error("NOWHERE.FDB");
    EXPECT_FALSE(office.start<EstimatingWindow>().isVisible());
}

// A database that cannot be reached is told as it is, without a further attempt to look for the settings table.
TEST(Start, TheSettingsOfADatabaseThatCannotBeReachedAreAskedForOnce) {
    const QTemporaryDir folder;
    db::Connection missing{{.path = folder.filePath("NOWHERE.FDB")}};
    QStringList asked;
    missing.set_observer([&](const QString& sql) { asked << sql; });
    EXPECT_THROW(company_name(missing), db::Error);
    EXPECT_EQ(asked.size(), 1) << asked.join('\n').toStdString();
}

TEST(Start, ClosingAfterABrokenStartLeavesTheSavedEstimateAlone) {
    Estimator user{small_house()};
    user.fill("E_KOUJI_NAME", "残す");
    user.window->close();
    ASSERT_TRUE(QFile::remove("DbgridA.frm") && QDir{}.mkdir("DbgridA.frm"));
    user.expect_error("ファイルに書き込めません。\n" + sys::resolve("DbgridA.frm"));
    user.restart();
    user.window->close();
    EXPECT_THAT(user.work_rows("select NAME02 from M_1"), ElementsAre("残す"));
}

TEST(Cover, ClosingSavesItEvenWhenAnEarlierStepFails) {
    Estimator user;
    user.fill("E_KOUJI_NAME", "残す");
    user.local().set_observer([](const QString& sql) {
        if (sql.contains("HELP_CHK")) throw Failure{"書けません"};
    });
    user.expect_error("書けません");
    user.press(F12);
    EXPECT_THAT(user.work_rows("select NAME02 from M_1"), ElementsAre("残す"));
}

// Closing asks nothing: the estimate stays in the work tables for the next start, with a line still being typed.
TEST(Cover, ClosingAsksNothingAndKeepsALineStillBeingTyped) {
    Estimator user{small_house()};
    user.go_down(3);
    user.click_cell(1, "NAME03");
    user.type("残す");
    user.window->close();
    EXPECT_FALSE(user.window->isVisible());
    user.restart();
    user.go_down(3);
    EXPECT_EQ(user.column("NAME03").value(0), "残す");
}

// Closing is no time for a message, and one that names no field is none to act on.
TEST(Cover, ClosingWithAYearOfLettersKeepsTheRestWithoutAWord) {
    Estimator user;
    user.fill("E_KOUJI_NAME", "残す");
    user.fill("NEN01", "abc");
    user.press(F12);
    EXPECT_THAT(user.work_rows("select NAME02 from M_1 where E_DATE03 is null"), ElementsAre("残す"));
}

TEST(Cover, AnOfficeCodeTooLargeForItsColumnDoesNotLoseIt) {
    Estimator user{test::Office::Contents::sample};
    user.fill("E_KOUJI_NAME", "残す");
    user.fill("E_KUBUN11", "1\n");
    user.focus("E_KUBUN11");
    user.press(Qt::Key_End);
    user.type("99999");
    user.press(F12);
    EXPECT_THAT(user.work_rows("select NAME02 from M_1 where CD_SITEN is null"), ElementsAre("残す"));
}

TEST(Editions, TheJobNumberOneShowsTenthsOfAYenInTheMaterialsPicker) {
    const sys::AssumedName name{"estimating_KN"};
    Estimator user{test::Office::Contents::sample};
    user.set_setting("job_number_edition_key", "KN");
    user.shared().run("update MAS_BUZAI set KIN_01 = 10.5, KIN_02 = 1234.5");
    user.restart();
    user.press(F6);
    user.expect_dialog("Form_bu_sel", [&] {
        user.focus("Edit1");
        user.press(Qt::Key_Return);
        EXPECT_EQ(test::column_texts(user.grid("DBGrid3"), "KIN_01").value(0), "10.5");
        EXPECT_EQ(test::column_texts(user.grid("DBGrid3"), "KIN_02").value(0), "1,234.5");
        user.press(Qt::Key_Return);
    });
    user.press(Qt::Key_Return);
    EXPECT_THAT(user.column("KIN_02"), ElementsAre("1,234.5"));
}

TEST(Cover, EnterWalksTheFieldsAndPicksForTheEmptyOnes) {
    Estimator user{test::Office::Contents::sample};
    user.type("h31\n4\n30\n");
    EXPECT_THAT(user.texts({"NEN01", "TUKI01", "HI01"}), ElementsAre("2019", "4", "30"));
    user.expect_dialog("KYAKU_SEL", [&] { user.click("BitBtn2"); });
    user.type("\n");
    QString phrase;
    user.expect_dialog("Form_memo", [&] {
        phrase = user.grid("DBGrid1").dataset()["NAME"].text();
        user.press(Qt::Key_Return);
    });
    user.type("\n");
    EXPECT_NE(user.text("E_TOKUISAKI_NAME"), "");
    EXPECT_EQ(user.text("E_KOUJI_NAME"), user.text("E_TOKUISAKI_NAME") + " 様 " + phrase);
    user.type(QString(32, u'あ') + "\n" + QString(51, u'x') + "\n担当\n担当\n1\n");
    EXPECT_THAT(user.texts({"E_KOUJI_BASYO", "E_YUKOUKIGEN"}), ElementsAre(QString(31, u'あ'), QString(50, u'x')));
    EXPECT_EQ(user.text("E_KU_NAME11"), user.rows("select NAME from LOOK_SITEN where CD = 1").value(0));

    QStringList walked;
    for (int field = 0; field < 29; ++field) {
        walked << user.focused().remove("E_BIKOU");
        user.press(Qt::Key_Down);
    }
    EXPECT_EQ(walked.join(' '),
              "3 4 5 6 7 8 17 18 19 20 21 22 1 2 9 10 11 12 13 14 15 16 23 24 25 26 E_KIN_02 E_KIN_04 NEN01");
}

TEST(Cover, ExplanationsCanBeSwitchedOffForGood) {
    Estimator user;
    user.focus("E_BIKOU2");
    EXPECT_TRUE(user.text("StatusBar1").startsWith("備考を入力します。"));
    user.click("CheckBox1");
    user.window->close();
    user.restart();
    user.focus("E_BIKOU2");
    EXPECT_EQ(user.text("StatusBar1"), "");
    user.press(F6);
    EXPECT_FALSE(user.find("Memo1").isVisible());
}

TEST(Cover, ClosingStampsEveryEarlierCopyOfTheEstimateAndKeepsTheLinesAsTheyAre) {
    Estimator user{small_house()};
    const QDate today{2024, 6, 3};
    const auto copy = [](int number, std::optional<QDate> stamp) {
        Line line = priced(1, 0, 0, "前回", 100);
        line.M_NO = number;
        if (stamp) line.E_DATE04 = *stamp;
        return line;
    };
    insert_lines(user.local(), "DAT_MITUMORI_M",
                 {copy(7, std::nullopt), copy(7, QDate{2024, 5, 1}), copy(7, today), copy(8, std::nullopt),
                  copy(8, QDate{2024, 5, 1})});
    {
        const sys::FixedClock clock{today};
        keep_history(user.local(), 7);
    }
    EXPECT_THAT(user.work_rows("select M_NO, E_DATE04, count(*) from DAT_MITUMORI_M group by M_NO, E_DATE04 "
                               "order by M_NO, E_DATE04"),
                ElementsAre("7|NULL|9", "7|2024/06/03|3", "8|NULL|1", "8|2024/05/01|1"));
    EXPECT_EQ(user.work_rows("select NAME01 from DAT_MITUMORI_M where E_DATE04 is null and M_NO = 7 "
                             "order by L_KUBUN, M_KUBUN, S_KUBUN"),
              user.outline("NAME01"));
}

TEST(Cover, AClosingCopiesALongEstimateInItsOrderAndCountsItsLines) {
    Lines lines;
    for (int breakdown = 1; breakdown <= 20; ++breakdown) {
        lines.push_back(parent(1, breakdown, "構造", 100));
        lines.back().CNT = 200 + breakdown;  // so that the order leaves no two lines alike
        for (int detail = 1; detail <= 120; ++detail) lines.push_back(priced(1, breakdown, detail, "柱", detail));
    }
    Estimator user{lines};
    user.local().run("update M_2W set CNT = null where S_KUBUN = 7");
    std::vector<qsizetype> counted;
    keep_history(user.local(), 7, [&](qsizetype done, qsizetype total) {
        EXPECT_EQ(total, std::ssize(lines));
        counted.push_back(done);
    });
    EXPECT_GT(counted.size(), 1);
    EXPECT_TRUE(std::ranges::is_sorted(counted));
    EXPECT_EQ(counted.back(), std::ssize(lines));
    const QString columns = "select CNT, BL_KUBUN, BM_KUBUN, L_KUBUN, M_KUBUN, S_KUBUN, KIN_02 from ";
    EXPECT_EQ(user.work_rows(columns + "DAT_MITUMORI_M"),
              user.work_rows(columns + "M_2W order by CNT, BL_KUBUN, BM_KUBUN, L_KUBUN, M_KUBUN"));
}

TEST(Cover, APasteAndTheClosingShowTheBarWhileTheyWriteTheLines) {
    Estimator user{small_house()};
    const auto& bar = user.find<ui::ProgressBar>("ProgressBar1");
    QStringList seen;
    user.local().set_observer([&](const QString& sql) {
        const bool writes_lines = sql.startsWith("insert into M_2W (") || sql.startsWith("insert into DAT_MITUMORI_M");
        if (writes_lines) seen << sql.section(' ', 2, 2) + (bar.isVisible() && user.window->isVisible() ? " seen" : "");
    });
    user.press(F6);
    user.click_cell(1, "NAME01");
    user.copy();
    user.control(Qt::Key_V);
    EXPECT_THAT(seen, ElementsAre("M_2W seen", "M_2W seen", "M_2W seen", "M_2W seen"));
    EXPECT_TRUE(bar.isHidden());
    user.open_cover();
    seen.clear();
    user.press(F12);
    EXPECT_THAT(seen, ElementsAre("DAT_MITUMORI_M seen"));
}

// 44,100 before tax, 48,510 with it, at 10 % cut.
TEST(Cover, ATypedTotalIsTakenHoweverItIsLeftAndOneBeyondTheEstimateIsRefused) {
    Estimator user{small_house()};
    user.choose("ComboBox3", "切り捨て");
    user.fill("E_KIN_04", "47000\n");
    EXPECT_THAT(user.texts({"E_KIN_02", "E_KIN_03", "E_KIN_04"}),
                ElementsAre("1,373", "4,272", "46,999"));  // one yen short
    EXPECT_EQ(user.focused(), "NEN01");
    user.fill("E_KIN_04", "44000");
    user.focus("E_KOUJI_NAME");
    EXPECT_THAT(user.texts({"E_KIN_02", "E_KIN_03", "E_KIN_04"}), ElementsAre("4,100", "4,000", "44,000"));
    // Walking through takes nothing again.
    user.focus("E_KIN_04");
    user.focus("E_KOUJI_NAME");
    EXPECT_EQ(user.text("E_KIN_02"), "4,100");

    for (const QString leave : {"\n", "\t"}) {
        user.expect_error("「合計金額」には48,510以下の金額を入力してください。");
        user.fill("E_KIN_04", "48511" + leave);
        EXPECT_EQ(user.focused(), "E_KIN_04");
        EXPECT_THAT(user.texts({"E_KIN_02", "E_KIN_04"}), ElementsAre("4,100", "44,000"));
    }
    user.fill("E_KIN_04", "48510\n");
    EXPECT_THAT(user.texts({"E_KIN_02", "E_KIN_04"}), ElementsAre("", "48,510"));

    // Registered straight from the total, it is the total registered.
    user.fill("E_KOUJI_NAME", "山田邸");
    user.fill("E_KIN_04", "44000");
    user.register_new();
    EXPECT_THAT(user.rows("select KIN_02, KIN_04 from DAT_MITUMORI_H"), ElementsAre("4100|44000"));
    EXPECT_EQ(user.text("E_KIN_04"), "44,000");
}

// What is left empty is today's, and the date shows so once the focus leaves it; a month typed with a sign is none.
TEST(Cover, TheDateShowsWhatItIsTakenForOnceItIsLeft) {
    const sys::FixedClock clock{QDate{2025, 7, 14}};
    Estimator user;
    user.fill("NEN01", "2024");
    user.fill("TUKI01", "");
    user.fill("HI01", "");
    user.focus("E_KOUJI_NAME");
    EXPECT_THAT(user.texts({"NEN01", "TUKI01", "HI01"}), ElementsAre("2024", "7", "14"));
    user.fill("E_KOUJI_NAME", "山田邸");
    user.fill("HI01", "0");
    user.focus("E_KOUJI_NAME");
    user.register_new();
    EXPECT_THAT(user.rows("select E_DATE03 from DAT_MITUMORI_H"), ElementsAre("2024/07/14"));
}

TEST(Editions, TheAllTaxableOneTaxesExemptLinesInBothDirections) {
    const sys::AssumedName name{"estimating_AT"};
    Line exempt = priced(1, 0, 0, "印紙", 10'000);
    exempt.KU_TAX = tax_exempt;
    Estimator user{Lines{exempt}};
    user.set_setting("all_taxable_edition_key", "AT");
    user.restart();
    user.fill("E_KIN_04", "9800\n");
    EXPECT_THAT(user.texts({"E_KIN_03", "E_KIN_04"}), ElementsAre("891", "9,800"));
    EXPECT_FALSE(user.find("E_BIKOU3").isVisible());
}

TEST(Editions, TheImportOneChangesNoLine) {
    const sys::AssumedName name{"estimating_IMP"};
    Estimator user{small_house()};
    user.set_setting("import_edition_key", "IMP");
    user.restart();
    user.go_down(3);
    user.type("x\n");
    for (const ui::FunctionKey key : {F2, F4, F12, Shift + F4, Shift + F5}) user.press(key);
    user.double_click_cell(1, "KIN_02");
    EXPECT_THAT(user.column("NAME01"), ElementsAre("根切", "残土"));
    // The cost view is skipped, and the view key's hint says so under the caption that it keeps.
    const auto view_key = [&] {
        const auto& key = user.find<QPushButton>("SB09");
        return key.text() + "|" + key.toolTip();
    };
    EXPECT_EQ(view_key(), "→実行|見積と実行予算を並べた画面に切り替えます。");
    user.press(F9);
    EXPECT_EQ(view_key(), "→見積|見積書に画面を切り替えます。");
    EXPECT_GE(user.page().find_column("粗利益"), 0);
}

TEST(Commands, PrintingHandsOverTheNumberAndALiteEditionStartsTheLiteMasters) {
    const sys::AssumedName name{"estimating_L"};
    Estimator user{small_house()};
    user.fill("E_KOUJI_NAME", "印刷する");
    user.register_new();
    user.press(F11);
    EXPECT_EQ(sys::read_lines("見積印刷番号.TXT"), QStringList{user.text("E_MITU_NO")});
    user.click("N8");
    user.press(F1);
    EXPECT_THAT(user.programs.started(),
                ElementsAre("estimateprint.exe", "customermasterlite.exe", "ESTIMATING_L.PDF"));
}

}  // namespace
}  // namespace estimating
