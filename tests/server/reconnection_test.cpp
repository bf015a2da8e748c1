#include "accountsmaster/accounts_window.h"
#include "customercare/screens/care_window.h"
#include "estimating/screens/estimating_window.h"
#include "on_a_server.h"
#include "ordering/screens/ordering_window.h"
#include "pictureledger/screens/ledger_window.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "salesassist/screens/sales_window.h"
#include "schedule/screens/schedule_window.h"

namespace {

using namespace ui::keys;

/// After the server was killed and started again, the first action of each program works; no message comes between.
struct Reconnection : OnAServer {
    void restart_server() {
        server.stop();
        server.start();
    }
    /// A job's orders changed and F3 with the server stopped by `stop`: it says that nothing was registered, and F3
    /// registers once the server is back. Called up again, changed and left waiting while the server is stopped and
    /// started, the job's orders register at the first F3.
    void register_orders_across_outages(const std::function<void()>& stop) {
        auto& window = user.start<ordering::OrderingWindow>();
        user.fill("KOUJI_NO", "1008\n");
        window.desk().local.run("update DAT_JIKKOU_MEISAI set T_NAME03 = '停止中'");
        stop();
        user.expect_error("に接続できません。この操作の内容は何も登録されていません。");
        user.press(F3);
        server.start();
        user.expect_message("登録しました。");
        user.press(F3);

        user.focus("KOUJI_NO");
        user.expect_question("初期化しますか？", test::Driver::Answer::yes);
        user.press(Qt::Key_Delete);
        user.fill("KOUJI_NO", "1008\n");
        window.desk().local.run("update DAT_JIKKOU_MEISAI set T_NAME03 = '再開後'");
        stop();
        server.start();
        user.expect_message("登録しました。");
        user.press(F3);
        EXPECT_THAT(rows("select distinct T_NAME03 from DAT_JIKKOU_MEISAI where K_NO = '1008'"),
                    testing::ElementsAre("再開後"));
    }
    /// F3 registers as the first step after the restart.
    void register_after_restart() {
        restart_server();
        user.expect_message("登録しました。");
        user.press(F3);
    }
};

TEST_F(Reconnection, AnEstimateRegistersAtOnce) {
    user.start<estimating::EstimatingWindow>();
    user.fill("E_KOUJI_NAME", "再起動の家");
    register_after_restart();
    EXPECT_THAT(rows("select count(*) from DAT_MITUMORI_H where NAME02 = '再起動の家'"), testing::ElementsAre("1"));
}

TEST_F(Reconnection, AScheduleCallsUpItsJobAtOnce) {
    other_pc.run("insert into DAT_KOUJI (K_NO, K_NAME1) values ('9901', '再起動邸')");
    user.start<schedule::ScheduleWindow>();
    restart_server();
    user.fill("E_KOUJI_NO", "9901\n");
    EXPECT_EQ(user.text("E_kouji_name"), "再起動邸");
}

TEST_F(Reconnection, APhotoLedgerCallsUpItsJobAtOnce) {
    other_pc.run("insert into DAT_KOUJI (K_NO, K_NAME1) values ('9901', '再起動邸')");
    other_pc.run("insert into DAT_KOUJI (K_NO, K_NAME1) values ('9902', '再起動別邸')");
    sys::make_folder_path("..\\local");
    sys::write_lines("..\\local\\koutei_syasin.TXT", {"9901", "再起動邸", "3", "木工事", "2"});
    user.start<pictureledger::LedgerWindow>();
    restart_server();
    user.fill("E_K_NO", "9902\n");
    EXPECT_EQ(user.text("E_K_NAME"), "再起動別邸");
}

TEST_F(Reconnection, AnOrderingJobIsCalledUpAtOnce) {
    user.start<ordering::OrderingWindow>();
    restart_server();
    user.fill("KOUJI_NO", "1008\n");
    EXPECT_EQ(QStringList{user.text("E_KOUJI_NAME")}, rows("select K_NAME1 from DAT_KOUJI where K_NO = '1008'"));
}

// A job that waits called up across a restart registers at F3, and is still refused where another PC registered its
// orders meanwhile, in the words of that refusal.
TEST_F(Reconnection, OrdersOfAJobCalledUpRegisterAtOnceOrAreRefusedAsAnotherPcs) {
    auto& window = user.start<ordering::OrderingWindow>();
    user.fill("KOUJI_NO", "1008\n");
    window.desk().local.run("update DAT_JIKKOU_MEISAI set T_NAME03 = 'この PC'");
    register_after_restart();

    other_pc.run("update DAT_JIKKOU_MEISAI set T_NAME03 = '他の PC' where K_NO = '1008'");
    restart_server();
    user.expect_error("この工事の発注は他のパソコンで登録されています。");
    user.press(F3);
    EXPECT_THAT(rows("select distinct T_NAME03 from DAT_JIKKOU_MEISAI where K_NO = '1008'"),
                testing::ElementsAre("他の PC"));
}

// The server stopped as its service is, which closes its connections itself rather than dying with them.
TEST_F(Reconnection, OrdersRegisterOnceAServerStoppedAsAServiceIsBack) {
    register_orders_across_outages([this] { server.shut_down(); });
}

// A job of many lines leaves answers of its long read due on the connection as it is called up.
TEST_F(Reconnection, OrdersOfAJobOfManyLinesRegisterAtTheFirstF3AfterAnOutage) {
    for (int copy = 1; copy <= 12; ++copy) {
        other_pc.run(
            "insert into DAT_JIKKOU_MEISAI (K_NO, L_KUBUN, M_KUBUN, S_KUBUN, KAMOKU, T_NAME01, T_CD_2, KIN_01, KIN_03, "
            "KIN_05) select K_NO, L_KUBUN, M_KUBUN, S_KUBUN + 1000 * :COPY, KAMOKU, T_NAME01, T_CD_2, KIN_01, KIN_03, "
            "KIN_05 from DAT_JIKKOU_MEISAI where K_NO = '1008' and S_KUBUN < 1000",
            {{"COPY", copy}});
    }
    register_orders_across_outages([this] { server.stop(); });
}

TEST_F(Reconnection, ACustomerRegistersAtOnce) {
    user.expect_message("登録しました。");  // the default plan
    user.start<salesassist::SalesWindow>();
    user.choose("PageControl1", "基本情報");
    user.fill("E_T_NAME01", "再起動 太郎");
    register_after_restart();
    EXPECT_THAT(rows("select count(*) from MAS_TOKUI where T_NAME01 = '再起動 太郎'"), testing::ElementsAre("1"));
}

TEST_F(Reconnection, AContactRegistersAtOnce) {
    user.start<customercare::CareWindow>();
    user.fill("E_KEY_1", "1\n");
    user.fill("E_BIKOU_1", "再起動");
    register_after_restart();
    EXPECT_THAT(rows("select count(*) from DAT_OB_U where BIKOU1 = '再起動'"), testing::ElementsAre("1"));
}

TEST_F(Reconnection, AnAccountRegistersAtOnce) {
    user.start<accountsmaster::AccountsWindow>();
    restart_server();
    user.type("205\n再起動\n");
    user.expect_message("登録しました。");
    user.press(F3);
    EXPECT_THAT(rows("select NAME from LOOK_KAMOKU where CD = 205"), testing::ElementsAre("再起動"));
}

// Kept open after it could not reach the server at its start, the account master is told of the outage once, as the
// code is left rather than amid its keys, each of which stays; a registration says that nothing of it was registered,
// and the same one goes through once the server is back.
TEST_F(Reconnection, AnAccountMasterStartedWhileTheServerIsDownTellsItOnceAndLosesNoKey) {
    server.stop();
    user.expect_dialog("MASSAGE_FORM", [this] {
        EXPECT_TRUE(user.text("LABEL").contains("に接続できません")) << user.text("LABEL").toStdString();
        EXPECT_FALSE(user.text("LABEL").contains("登録されていません")) << "a start registers nothing of its own";
        user.press(Qt::Key_Return);
    });
    user.expect_question("終了しますか？", test::Driver::Answer::no);
    user.start<accountsmaster::AccountsWindow>();

    EXPECT_THAT(user.noting_messages([this] { user.type("205"); }), testing::IsEmpty());
    const auto left = user.noting_messages([this] { user.type("\n"); });
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.front().text.contains("に接続できません")) << left.front().text.toStdString();
    user.type("再起動");
    EXPECT_EQ(user.text("E_CD") + "|" + user.text("E_NAME"), "205|再起動");

    user.expect_error("に接続できません。この操作の内容は何も登録されていません。");
    user.press(F3);
    server.start();
    user.expect_message("登録しました。");
    user.press(F3);
    EXPECT_THAT(rows("select NAME from LOOK_KAMOKU where CD = 205"), testing::ElementsAre("再起動"));
}

}  // namespace
