#include <gmock/gmock.h>

#include <QDir>
#include <QImage>

#include "common/store/login_file.h"
#include "platform/system/clock.h"
#include "support/desktop.h"
#include "support/office.h"

namespace {

using testing::ElementsAre;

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

    enum class Closing { at_once, after_a_question };
    void leave(const QString& picture, Closing closing) {
        const QString folder = qEnvironmentVariable("HOLVENTA_PICTURES");
        if (!folder.isEmpty() && QDir{}.mkpath(folder)) desktop.save_picture(folder + "/tour." + picture + ".png");
        desktop.press({"F12"});
        if (closing == Closing::after_a_question) {
            desktop.work_in("^確認$");
            desktop.press({"y"});
        }
        desktop.wait_until_closed(program);
    }

    QStringList rows(const QString& sql) { return test::rows_as_text(site.shared(), sql); }

    void log_in_and_enter_customer() {
        start_from_menu(sales, "^ログイン$");
        desktop.type("demo\ndemo\n");
        program = "^営業支援システム";
        answer("^確認$");  // The first start registers the default plan.
        desktop.type("Tour");
        register_with_f3();
        EXPECT_THAT(rows("select T_NAME01 from MAS_TOKUI where T_CD = (select max(T_CD2) from DAT_SOVAN_S)"),
                    ElementsAre("Tour"));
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
        for (const auto& [name, title] : {std::pair{"salesresults", "^月度営業実績$"},
                                          {"accountsmaster", "^科目マスター"},
                                          {"meetingmaster", "^面談区分マスター"}}) {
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
            "insert into DAT_KOUJI (K_NO, K_NAME1, T_CD_1, M_NO, X_DATE01, X_DATE02) values ('2001', 'House', "
            "(select max(T_CD) from MAS_TOKUI), (select max(M_NO) from DAT_MITUMORI_H), current_date, current_date)");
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
        for (const QString paper : {"注文書", "注文請書", "注文書", "発注内訳書"}) {
            desktop.work_in("^印刷プレビュー - " + paper);
            desktop.press({"Escape"});
            desktop.wait_until_closed("^印刷プレビュー - " + paper);
        }
        answer("^法令発注書設定$", {"Escape"});
        EXPECT_THAT(rows("select HT_NO, KIN_04 from DAT_JIKKOU where K_NO = '2001'"), ElementsAre("1|2000"));
        leave("ordering", Closing::at_once);
    }

    void schedule_and_photograph() {
        start_from_menu(schedules, "^(工事)?工程管理");
        desktop.type("2001\n");
        desktop.click(95, 172);  // the planned start
        desktop.type(sys::today().toString("yyyy\nM\nd\n"));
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
        desktop.press({"F3"});
        agree_to_store("select CD4 from DAT_SYASIN where K_NO = '2001' and CD4 is not null");
        leave("pictureledger", Closing::after_a_question);
        work_in("^(工事)?工程管理");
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
        leave("obcustomers", Closing::after_a_question);

        start_from_menu(care, "^受付対応$");
        desktop.press({"ctrl+shift+Tab", "F2"});
        desktop.click(200, 166, 2);
        register_with_f3();
        EXPECT_THAT(rows("select T_NAME01, S_NO - T_NO from DAT_OB_U join MAS_TOKUI using (T_CD)"),
                    ElementsAre("Tour|0"));
        leave("customercare", Closing::at_once);
    }

    test::Site site{test::Site::Contents::sample};
    test::Desktop desktop;
    QString program;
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
    desktop.press({"alt+c"});
    ASSERT_TRUE(menu.waitForFinished());
    EXPECT_FALSE(common::login_file_exists());
}

}  // namespace
