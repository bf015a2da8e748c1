#include <gmock/gmock.h>

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include "common/store/login_file.h"
#include "platform/system/clock.h"
#include "support/desktop.h"
#include "support/office.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// The places of the menu's buttons, from the top.
enum MenuButton {
    sales = 0,
    care = 1,
    inspections = 2,
    estimates = 4,
    orders = 7,
    photos = 8,
    schedules = 9,
    materials = 10
};

/// One house goes through the real programs, from the first call to its first inspection.
struct Tour : testing::Test {
    void start_from_menu(MenuButton button, const QString& title) {
        desktop.work_in("^menu$");
        desktop.click(100, 16 + 32 * button);
        work_in(title);
    }
    void work_in(const QString& title) { desktop.work_in(program = title); }

    /// Waits for a dialog, presses keys in it until it closes, and returns to the program.
    void answer(const QString& title, const QStringList& keys = {"Return"}) {
        desktop.work_in(title);
        desktop.press(keys);
        desktop.wait_until_closed(title);
        desktop.work_in(program);
    }
    void double_click_in(const QString& title, int x, int y) {
        desktop.work_in(title);
        desktop.click(x, y, 2);
        desktop.wait_until_closed(title);
        desktop.work_in(program);
    }
    /// A program on a display without a window manager now and then misses a key that comes just as its file dialog
    /// has closed. The key is pressed again until it has done its work; once it has opened a window, a further
    /// press is lost behind it.
    void press_until(const QString& key, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 5 && !done(); ++attempt) {
            desktop.press({key});
            test::eventually(done, 5'000);
        }
    }
    bool shows(const QString& title) { return desktop.shows(title); }
    void register_with_f3() {
        desktop.press({"F3"});
        answer("^確認$");
    }
    /// Says Yes to a question. The message that follows has the same title, so the row shows when it is due.
    void agree_to_store(const QString& query) {
        desktop.work_in("^確認$");
        desktop.press({"y"});
        EXPECT_TRUE(test::eventually([&] { return !rows(query).isEmpty(); })) << query.toStdString();
        answer("^確認$");
    }

    /// Where a picture or paper of the tour goes, numbered in the order of the tour; empty when none are wanted.
    QString keep(const QString& label, const QString& suffix) {
        const QString folder = qEnvironmentVariable("HOLVENTA_PICTURES");
        if (folder.isEmpty() || !QDir{}.mkpath(folder)) return {};
        return QString{"%1/tour.%2.%3.%4"}.arg(folder).arg(++kept_, 2, 10, QChar{'0'}).arg(label, suffix);
    }

    void take_picture(const QString& label) {
        if (const QString path = keep(label, "png"); !path.isEmpty()) desktop.save_picture(path);
    }

    /// Saves the paper that the save dialog proposes under its own name in the program folder, keeps it beside the
    /// pictures, and returns its lines without the blanks that pdftotext sets between the boxes of a line; and, when
    /// asked, the file.
    std::string save_paper(const QString& name, const QString& label, QByteArray* contents = nullptr) {
        desktop.work_in("^名前を付けて保存$");
        desktop.press({"Return"});
        desktop.wait_until_closed("^名前を付けて保存$");
        QFile paper{QDir::current().absoluteFilePath(name + ".pdf")};
        EXPECT_TRUE(test::eventually([&] { return paper.exists(); })) << name.toStdString();
        QString text = test::pdf_text(paper.fileName());
        if (contents && paper.open(QIODevice::ReadOnly)) {
            *contents = paper.readAll();
            paper.close();
        }
        if (const QString kept = keep(label, "pdf"); !kept.isEmpty()) {
            QFile::remove(kept);
            paper.rename(kept);
        } else {
            paper.remove();
        }
        return text.remove(QRegularExpression{R"([^\S\n]+)"}).toStdString();
    }
    /// In a preview, which goes back to the program once it is closed.
    std::string save_preview(const QString& name, const QString& label) {
        const QString preview = "^印刷プレビュー - " + name + '$';
        desktop.work_in(preview);
        take_picture(label + ".preview");
        desktop.press({"F10"});
        const std::string text = save_paper(name, label);
        desktop.work_in(preview);
        press_until("Escape", [&] { return !shows(preview); });
        desktop.wait_until_closed(preview);
        return text;
    }

    enum class Closing { at_once, after_a_question };
    void leave(const QString& picture, Closing closing) {
        take_picture(picture);
        press_until("F12", [&] { return closing == Closing::at_once ? !shows(program) : shows("^確認$"); });
        if (closing == Closing::after_a_question) {
            desktop.work_in("^確認$");
            desktop.press({"y"});
        }
        desktop.wait_until_closed(program);
    }

    QStringList rows(const QString& sql) { return test::rows_as_text(site.shared(), sql); }

    void log_in_and_enter_customer() {
        // A salesperson of the tour's own, whose results are this customer alone. Staff come from a program of
        // their own.
        site.shared().run(
            "insert into MAS_SYAIN (CD, CD_SORT, NAME, CD_KEY, CD_SITEN, KU_E) values (:CD, :CD, "
            "'藤田　実', 'ﾌｼﾞﾀ ﾐﾉﾙ', 1, 1)",
            {{"CD", salesperson.toInt()}});
        start_from_menu(sales, "^ログイン$");
        desktop.type("demo\ndemo\n");
        program = "^営業支援システム";
        answer("^確認$");  // The first start registers the default plan.
        desktop.type("Tour");
        desktop.click(775, 125);  // 営業担当
        desktop.type(salesperson + "\t");
        desktop.click(138, 405);  // 年収
        desktop.type("600\t");
        desktop.click(138, 432);  // 自己資金
        desktop.type("300\t");
        desktop.press({"ctrl+Tab"});  // 詳細情報
        desktop.click(1240, 152);     // 土地資金
        desktop.type("10000000\t");
        desktop.click(1240, 206);  // 建築工事
        desktop.type("20000000\t");

        // The plan's tab proposes a first loan and has the caret in it; it becomes two loans, the first partly
        // repaid with bonuses.
        desktop.press({"ctrl+Tab"});
        desktop.type("2500\t\t\t\t2000\t");
        desktop.click(250, 153);  // the second loan
        desktop.type("700\t");
        register_with_f3();
        const QString customer = "(select max(T_CD2) from DAT_SOVAN_S)";
        EXPECT_THAT(rows("select T_NAME01 from MAS_TOKUI where T_CD = " + customer), ElementsAre("Tour"));
        EXPECT_THAT(rows("select CD_TANTOU_1, KIN_15, KIN_05 from DAT_SOVAN_S where T_CD2 = " + customer),
                    ElementsAre(salesperson + "|300|20000000"));
        // Amounts, terms and monthly shares of the loans, then their totals.
        EXPECT_THAT(rows("select KIN_01, KIN_02, KIN_05, KIN_06, KIN_07, KIN_10, KIN_16, KIN_17 from DAT_SOVAN_S4 "
                         "where T_CD2 = " +
                         customer),
                    ElementsAre("2500|35|2000|700|20|700|3200|2700"));

        // Level payments worked out apart: 20,000,000 yen over 420 months and 5,000,000 over 70 half-years at
        // 0.91 %, and 7,000,000 over 240 months at 0.96 %. A year's payments are 20.32 % of the income, shown
        // rounded up.
        desktop.press({"F9"});
        answer("^プリンター");
        EXPECT_THAT(save_paper("資金計画計算書", "salesassist.funding"),
                    AllOf(HasSubstr("\nTour様\n"),
                          HasSubstr("\nフラット３５2,500350.9100.9102,00050055,62283,56755,62283,567\n"),
                          HasSubstr("\n700200.9600.96070032,06832,068\n"),
                          HasSubstr("\n借入合計3,200元利均等払い2,70050087,69083,56787,69083,567\n"),
                          HasSubstr("\n返済比率20.4％\n"), HasSubstr("円32,000,000＋3,240,000＝35,240,000\n"),
                          HasSubstr("\n3,000,000＋32,000,000＝35,000,000\n")));
        desktop.work_in(program);
        leave("salesassist", Closing::after_a_question);
    }

    void keep_material() {
        start_from_menu(materials, "^部材マスター登録");
        desktop.press({"ctrl+Tab", "ctrl+Tab"});
        desktop.type("Tile");
        desktop.press({"F3"});
        agree_to_store("select NAME01 from MAS_BUZAI where NAME01 = 'Tile'");
        leave("materialsmaster", Closing::after_a_question);
    }

    void look_at_results_and_masters() {
        desktop.start("salesresults");
        work_in("^月度営業実績$");
        desktop.press({"F2", "F11"});
        answer("^プリンター");
        // The tour's salesperson has one new customer this month, and one so far this year.
        EXPECT_THAT(save_paper("担当者別営業実績表", "salesresults"),
                    AllOf(HasSubstr("担当者別営業実績表"), HasSubstr("\n藤田実11\n")));
        desktop.work_in(program);
        leave("salesresults", Closing::after_a_question);

        for (const auto& [name, title] :
             {std::pair{"accountsmaster", "^科目マスター"}, {"meetingmaster", "^面談区分マスター"}}) {
            desktop.start(name);
            work_in(title);
            leave(name, Closing::after_a_question);
        }
    }

    void write_estimate() {
        start_from_menu(estimates, "^積算システム");
        desktop.type("\n\n\nTour\nHouse");
        desktop.press({"F6"});
        desktop.type("Roof\n\n2\nm\n1500\n");
        desktop.press({"F9"});
        desktop.click(870, 200);  // its cost
        desktop.type("1000\n");
        desktop.press({"F5"});
        register_with_f3();
        EXPECT_THAT(rows("select KIN_04 from DAT_MITUMORI_H where NAME02 = 'House'"), ElementsAre("3300"));
        leave("estimating", Closing::at_once);
    }

    void order() {
        site.shared().run(
            "insert into DAT_KOUJI (K_NO, K_NAME1, T_CD_1, M_NO, X_DATE01, X_DATE02, KIN_05) values ('2001', 'House', "
            "(select max(T_CD) from MAS_TOKUI), (select max(M_NO) from DAT_MITUMORI_H), current_date, current_date, "
            "25000000)");
        start_from_menu(orders, "^発注管理システム");
        desktop.type("2001\n");
        desktop.press({"F9"});
        double_click_in("^見積検索$", 300, 122);
        desktop.press({"ctrl+Tab"});
        desktop.click(270, 196, 2);  // the order's trader
        double_click_in("^業者選択$", 300, 130);
        register_with_f3();
        desktop.press({"ctrl+Tab"});
        desktop.click(60, 337);  // 業者集計読込
        desktop.press({"F11"});
        answer("^プリンタ");
        desktop.work_in("^法令発注書設定$");
        desktop.press({"alt+p"});
        // The order, its acceptance for the trader to send back, the office's copy, and the lines ordered.
        const std::string trader =
            rows("select T_NAME01 from DAT_JIKKOU join MAS_SIIRE on T_CD = T_CD_2 where K_NO = '2001'")
                .value(0)
                .toStdString();
        const std::string today = sys::today().toString("発注日付:yyyy年M月d日").toStdString();
        const auto order = [&](const std::string& heading, const std::string& addressees) {
            return AllOf(HasSubstr(heading + '\n'), HasSubstr('\n' + addressees + '\n'),
                         HasSubstr("\n工事番号:2001発注番号；1"), HasSubstr("\nHouse"), HasSubstr("\n2,200円"),
                         HasSubstr("\n【0:未設定】2,000円"), HasSubstr("\n200円"));
        };
        const std::string office = "株式会社みどり野工務店";
        // The four papers of the trader are one preview, and one file.
        const QString short_name =
            rows("select T_NAME03 from DAT_JIKKOU join MAS_SIIRE on T_CD = T_CD_2 where K_NO = '2001'").value(0);
        const std::string papers = save_preview("注文書 " + short_name, "ordering");
        EXPECT_THAT(papers, order("注文書" + today, trader + "御中" + office));
        EXPECT_THAT(papers, order("注文請書受領日付:年月日", office + "御中" + trader));
        EXPECT_THAT(papers, order("注文書(控)" + today, trader + "御中" + office));
        EXPECT_THAT(papers,
                    AllOf(HasSubstr("発注内訳書" + today + '\n'), HasSubstr('\n' + trader + "御中\n"),
                          HasSubstr("\n工事番号:2001発注番号:1\n"), HasSubstr("\n工事名称:House合計金額;2,000円\n"),
                          HasSubstr("\n2Roof2.00m1,0002,000\n")));
        EXPECT_LT(papers.find("注文請書受領"), papers.find("注文書(控)"));
        EXPECT_LT(papers.find("注文書(控)"), papers.find("発注内訳書"));
        answer("^法令発注書設定$", {"Escape"});
        EXPECT_THAT(rows("select HT_NO, KIN_04 from DAT_JIKKOU where K_NO = '2001'"), ElementsAre("1|2000"));
        leave("ordering", Closing::at_once);
    }

    void schedule_and_photograph() {
        start_from_menu(schedules, "^(工事)?工程管理");
        desktop.type("2001\n");
        desktop.click(95, 172);  // the planned start
        // The schedule moves a start off the office's days off, which the sample calendar has from the 29th of
        // December, on Sundays and in the holiday weeks: the tour starts on the first working day from today on.
        QDate start = sys::today();
        while (!test::rows_as_text(site.shared(),
                                   "select 1 from LOOK_CALENDER where E_DATE01 = :DAY and K_OFF is not null",
                                   {{"DAY", start}})
                    .isEmpty())
            start = start.addDays(1);
        // The job shows its own planned dates: each part is typed over what it shows.
        for (const char* part : {"yyyy", "M", "d"}) {
            desktop.press({"ctrl+a"});
            desktop.type(start.toString(part) + '\n');
        }
        desktop.press({"F2"});
        answer("^工法");
        answer("^確認$", {"y"});
        register_with_f3();
        EXPECT_THAT(rows("select sign(count(S_DATE1)) from DAT_K_KOUTEI where K_NO = '2001'"), ElementsAre("1"));

        desktop.press({"F10"});
        answer("^確認$", {"y"});
        work_in("^工事写真台帳");
        QImage photo{640, 480, QImage::Format_RGB32};
        photo.fill(Qt::darkGreen);
        ASSERT_TRUE(photo.save("site.jpg"));
        desktop.click(200, 220);
        desktop.work_in("^開く$");
        desktop.type("site.jpg\n");
        desktop.wait_until_closed("^開く$");
        desktop.work_in(program);
        press_until("F3", [&] { return shows("^確認$"); });
        agree_to_store("select CD4 from DAT_SYASIN where K_NO = '2001' and CD4 is not null");
        desktop.press({"F10"});
        answer("^プリンター");
        answer("^印刷$");  // the pages
        // Every registered photo of the job, with the step that was handed over.
        QByteArray ledger;
        EXPECT_THAT(save_paper("工事写真台帳", "pictureledger", &ledger),
                    AllOf(HasSubstr("工事名称:2001:House基礎工事1\n"),
                          HasSubstr(start.toString("\n開始予定yyyy年MM月dd日\n").toStdString()),
                          HasSubstr("\n地縄・遣方\n"), HasSubstr("\n地縄検査・境界確認\n")));
        EXPECT_EQ(ledger.count("/Subtype /Image"), 1);
        desktop.work_in(program);
        leave("pictureledger", Closing::after_a_question);
        work_in("^(工事)?工程管理");
        desktop.press({"F11"});
        answer("^印　刷$");  // 表示工程印刷
        answer("^プリンター");
        // Each step of the section on screen, with the day it starts and its trader.
        const std::string chart = save_preview("工事工程表", "schedule");
        EXPECT_THAT(chart, HasSubstr(start.toString("\n工事工程表基礎工事''yyyy/M/d''").toStdString()));
        const QStringList steps = rows(
            "select E_KOUTEI_1 || extract(day from S_DATE1), E_KOUTEI_4 from DAT_K_KOUTEI where K_NO = '2001' and "
            "CD1 = 1");
        EXPECT_EQ(steps.size(), 4);
        for (const QString& step : steps) {
            const QStringList start_and_trader = step.split('|');
            EXPECT_THAT(chart, AllOf(HasSubstr('\n' + start_and_trader[0].toStdString()),
                                     HasSubstr('\n' + start_and_trader[1].toStdString() + '\n')));
        }
        leave("schedule", Closing::after_a_question);
    }

    void inspect() {
        site.shared().run("delete from DAT_OB_U");
        site.shared().run(
            "update DAT_KOUJI set X_DATE06 = null, X_DATE07 = iif(K_NO = '2001', cast(:DAY as date), null)",
            {{"DAY", sys::today().addMonths(-1)}});
        start_from_menu(inspections, "^アフターメンテナンス$");
        desktop.press({"F2", "F8"});
        desktop.click(1270, 64);  // 点検顧客を対応表に転送
        agree_to_store("select T_NO from DAT_OB_U");

        // The list of the houses to visit, and the sheet to check this one with.
        desktop.press({"F11"});
        answer("^印　刷$", {"space", "Return", "Return"});  // 一覧表; Enter goes on to OK, and presses it
        answer("^プリンター");
        const QDate completed = sys::today().addMonths(-1);
        const std::string short_completion = completed.toString("yy/MM/dd").toStdString();
        EXPECT_THAT(save_paper("定期点検工事一覧表", "obcustomers.list"),
                    AllOf(HasSubstr(sys::today().toString("定期点検工事一覧表発行日；yyyy/MM/dd\n").toStdString()),
                          HasSubstr("\n2001１ヶ月点検\n"), HasSubstr("\nHouse" + short_completion + "25,000,000\n"),
                          HasSubstr("\nTour\n")));
        desktop.work_in(program);
        press_until("F11", [&] { return shows("^印　刷$"); });
        desktop.work_in("^印　刷$");
        desktop.click(40, 80);  // 全てのシート: the arrows move on to the buttons
        answer("^印　刷$", {"Return", "Return"});
        answer("^プリンター");
        EXPECT_THAT(
            save_paper("定期点検訪問チェックシート", "obcustomers.sheet"),
            AllOf(HasSubstr("\n工事番号2001工事名称House点検実施日年月日\n"), HasSubstr("\n施主様名Tour様TEL;\n"),
                  HasSubstr("摘要１ヶ月点検"), HasSubstr("完成引渡日；" + short_completion + '\n'),
                  HasSubstr("\n基礎目視確認ひび割れ·欠損\n")));
        desktop.work_in(program);
        leave("obcustomers", Closing::after_a_question);

        start_from_menu(care, "^受付対応$");
        desktop.press({"ctrl+shift+Tab", "F2"});
        desktop.click(200, 166, 2);
        desktop.click(540, 202);  // 処理内容
        desktop.type("Visited\t");
        register_with_f3();
        EXPECT_THAT(rows("select T_NAME01, S_NO - T_NO, BIKOU2 from DAT_OB_U join MAS_TOKUI using (T_CD)"),
                    ElementsAre("Tour|0|Visited"));

        // The customer calls again; the call is written down and handed on with its sheet.
        desktop.press({"ctrl+shift+Tab"});
        desktop.click(128, 122);  // 検索キー
        desktop.type(rows("select max(T_CD2) from DAT_SOVAN_S").value(0) + "\n");
        desktop.click(612, 203);  // 受付内容
        desktop.type("Door sticks");
        take_picture("customercare.reception");
        desktop.press({"F11"});
        answer("^プリンター");
        EXPECT_THAT(save_preview("お客様対応表", "customercare.response"),
                    AllOf(HasSubstr(sys::today().toString("\n受付日yyyy年M月d日受付⇒担当\n").toStdString()),
                          HasSubstr("\nお客様名；Tour\n"), HasSubstr("\n工事名称House\n"),
                          HasSubstr(completed.toString("完成日yyyy/MM/dd請負金額25000000\n").toStdString()),
                          HasSubstr("\nDoorsticks\n")));
        EXPECT_THAT(rows("select BIKOU1, T_NAME01 from DAT_OB_U join MAS_TOKUI using (T_CD) where BIKOU2 is null"),
                    ElementsAre("Door sticks|Tour"));
        leave("customercare", Closing::at_once);
    }

    test::Site site{test::Site::Contents::sample};
    test::Desktop desktop;
    QString program;
    const QString salesperson = "90";
    int kept_ = 0;
};

TEST_F(Tour, OneHouseFromTheFirstCallToItsFirstInspection) {
    QProcess& menu = desktop.start("launchmenu");
    log_in_and_enter_customer();
    keep_material();
    write_estimate();
    order();
    schedule_and_photograph();
    inspect();
    look_at_results_and_masters();

    desktop.work_in("^menu$");
    take_picture("launchmenu");
    desktop.press({"alt+c"});
    ASSERT_TRUE(menu.waitForFinished(test::patience_ms()));
    EXPECT_FALSE(common::login_file_exists());
}

}  // namespace
