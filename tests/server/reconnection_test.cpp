#include "accountsmaster/accounts_window.h"
#include "customercare/screens/care_window.h"
#include "estimating/screens/estimating_window.h"
#include "on_a_server.h"
#include "ordering/screens/ordering_window.h"
#include "pictureledger/screens/ledger_window.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "schedule/screens/schedule_window.h"

namespace {

using namespace ui::keys;

/// After the server was killed and started again, the first action of each program works; no message comes between.
struct Reconnection : OnAServer {
    void restart_server() {
        server.stop();
        server.start();
    }
};

TEST_F(Reconnection, AnEstimateRegistersAtOnce) {
    user.start<estimating::EstimatingWindow>();
    user.fill("E_KOUJI_NAME", "再起動の家");
    restart_server();
    user.expect_message("登録しました。");
    user.press(F3);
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

TEST_F(Reconnection, AContactRegistersAtOnce) {
    user.start<customercare::CareWindow>();
    user.fill("E_KEY_1", "1\n");
    user.fill("E_BIKOU_1", "再起動");
    restart_server();
    user.expect_message("登録しました。");
    user.press(F3);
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

}  // namespace
