#include <gmock/gmock.h>

#include "common/store/login_file.h"
#include "support/desktop.h"
#include "support/site.h"

namespace {

TEST(Login, TheSalesProgramStartsWithoutOneAndMakesIt) {
    test::Site site;
    test::Desktop desktop;
    QProcess& program = desktop.start("salesassist");
    desktop.work_in("^ログイン$");
    desktop.type(site.administrator.id + '\n' + site.administrator.password + '\n');
    desktop.work_in("^確認$");  // The first start registers the default plan.
    desktop.press({"Return"});
    desktop.wait_until_closed("^確認$");

    desktop.work_in("^営業支援システム");
    EXPECT_TRUE(common::login_file_exists());
    desktop.press({"F12"});
    desktop.work_in("^確認$");
    desktop.press({"y"});
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
