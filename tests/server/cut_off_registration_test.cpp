#include "estimating/screens/estimating_window.h"
#include "on_a_server.h"
#include "schedule/screens/schedule_window.h"

namespace {

using namespace ui::keys;
using testing::ElementsAre;

const QString lost =
    "データベースとの接続が切れました。この操作の内容は何も登録されていません。もう一度操作してください。";

/// The server goes down once the registration has begun to write: none of it stands, the program says so, and the
/// same registration goes through once the server is back.
struct CutOffRegistration : OnAServer {
    void register_cut_off_at(common::MainWindow& window, const QString& first_write) {
        bool stopped = false;
        window.shared().set_observer([&](const QString& sql) {
            if (stopped || !sql.startsWith(first_write, Qt::CaseInsensitive)) return;
            stopped = true;
            server.stop();
        });
        user.expect_error(lost);
        user.press(F3);
        window.shared().set_observer({});
        EXPECT_TRUE(stopped);
        server.start();
    }
};

TEST_F(CutOffRegistration, AnEstimateSaysNothingOfItWasRegistered) {
    auto& window = user.start<estimating::EstimatingWindow>();
    user.fill("E_KOUJI_NAME", "停電の家");
    register_cut_off_at(window, "insert");
    EXPECT_THAT(rows("select count(*) from DAT_MITUMORI_H where NAME02 = '停電の家'"), ElementsAre("0"));
    EXPECT_EQ(user.text("E_KOUJI_NAME"), "停電の家");
    user.expect_message("登録しました。");
    user.press(F3);
    EXPECT_THAT(rows("select count(*) from DAT_MITUMORI_H where NAME02 = '停電の家'"), ElementsAre("1"));
}

TEST_F(CutOffRegistration, AScheduleSaysNothingOfItWasRegistered) {
    other_pc.run("insert into DAT_KOUJI (K_NO, K_NAME1) values ('9901', '停電邸')");
    other_pc.run("insert into DAT_K_KOUTEI (CNT, K_NO, CD1, E_KOUTEI_1) values (1, '9901', 1, '地縄')");
    auto& window = user.start<schedule::ScheduleWindow>();
    user.fill("E_KOUJI_NO", "9901\n");
    user.press(Qt::Key_Insert, Qt::ControlModifier);
    register_cut_off_at(window, "delete");
    EXPECT_THAT(rows("select E_KOUTEI_1 from DAT_K_KOUTEI where K_NO = '9901'"), ElementsAre("地縄"));
    user.expect_message("登録しました。");
    user.press(F3);
    EXPECT_THAT(rows("select count(*) from DAT_K_KOUTEI where K_NO = '9901'"), ElementsAre("2"));
}

}  // namespace
