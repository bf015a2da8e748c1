#include <gmock/gmock.h>

#include "common/store/login_file.h"
#include "sales_login.h"
#include "support/desktop.h"
#include "support/site.h"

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
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
