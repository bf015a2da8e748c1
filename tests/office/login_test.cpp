#include <gmock/gmock.h>

#include "common/store/login_file.h"
#include "platform/system/files.h"
#include "platform/system/password.h"
#include "sales_login.h"
#include "support/desktop.h"
#include "support/office.h"

namespace {

TEST(Login, TheSalesProgramStartsWithoutOneAndMakesIt) {
    test::Site site;
    test::Desktop desktop;
    QProcess& program = desktop.start("salesassist");
    test::log_in_through_sales(desktop);
    EXPECT_TRUE(common::login_file_exists());
    desktop.press({"F12"});
    desktop.work_in("^確認$");
    desktop.press({"y"});
    ASSERT_TRUE(program.waitForFinished(test::patience_ms()));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

struct Program {
    const char* name;
    /// The window that it opens after a login.
    const char* window;
    bool needs_login = true;
};

const Program programs[] = {
    {"estimating", "^積算システム"},
    {"ordering", "^発注管理システム"},
    {"schedule", "^工事工程管理"},
    {"pictureledger", "^工事写真台帳"},
    {"obcustomers", "^アフターメンテナンス"},
    {"customercare", "^受付対応"},
    {"salesresults", "^月度営業実績"},
    {"materialsmaster", "^部材マスター登録"},
    // This is where one logs in; its first start asks to register the company's funding plan.
    {"salesassist", "^(営業支援システム|確認$)", false},
    {"launchmenu", "^menu$", false},
    {"accountsmaster", "^科目マスター", false},
    {"meetingmaster", "^面談区分マスター", false},
};

TEST(Login, EveryProgramThatNeedsItTakesOnlyALoginThatTheStaffMasterProves) {
    test::Office office;
    office.set_setting("maintenance_login", "service");
    office.set_setting("maintenance_password", sys::hash_password("service"));
    const common::LoginFile genuine = *common::read_login_file();
    const auto forged = [&](common::LoginFile login) { return [login] { common::write_login_file(login); }; };

    const std::pair<const char*, std::function<void()>> files[] = {
        {"genuine", forged(genuine)},
        {"none", [] { common::remove_login_file(); }},
        {"empty", [] { sys::write_bytes("USER.inf", {}); }},
        {"a proof never made", forged({.rights = {true, true, true, true},
                                       .staff_code = genuine.staff_code,
                                       .login_id = genuine.login_id,
                                       .proof = sys::make_login_proof("another password")})},
        {"the maintenance id without its password",
         forged({.rights = {true, true, true, true}, .login_id = "service"})},
    };
    test::Desktop desktop;
    bool pictured = false;
    for (const auto& [file, write] : files) {
        for (const Program& program : programs) {
            SCOPED_TRACE(QString{"%1 with the login file %2"}.arg(program.name, file).toStdString());
            write();
            QProcess& started = desktop.start(program.name);
            const bool admitted = std::string_view{file} == "genuine";
            if (!admitted && program.needs_login) {
                desktop.work_in("^確認$");
                if (!std::exchange(pictured, true)) desktop.keep_picture("refused");
                desktop.dismiss("^確認$");
                ASSERT_TRUE(started.waitForFinished(test::patience_ms()));
                EXPECT_EQ(started.exitCode(), 1);
                continue;
            }
            desktop.work_in(std::string_view{program.name} == "salesassist" && !admitted ? "^ログイン$"
                                                                                         : program.window);
            started.kill();
            started.waitForFinished(test::patience_ms());
        }
    }
}

}  // namespace
