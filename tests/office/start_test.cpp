#include "support/desktop.h"
#include "support/office.h"

namespace {

using test::eventually;

TEST(Start, ASecondStartRaisesTheFirstWindowAndEnds) {
    test::Office office;
    test::Desktop desktop;
    QProcess& first = desktop.start("accountsmaster");
    desktop.work_in("^科目マスター");
    desktop.type("123\nabc");
    desktop.start("launchmenu");
    desktop.work_in("^menu$");

    QProcess& second = desktop.start("accountsmaster");
    ASSERT_TRUE(second.waitForFinished());
    EXPECT_EQ(second.exitCode(), 1);
    ASSERT_TRUE(eventually([&] { return desktop.top_title().startsWith("科目マスター"); }));

    desktop.work_in("^科目マスター");
    desktop.press({"F3"});
    desktop.work_in("^確認$");
    desktop.press({"Return"});
    desktop.wait_until_closed("^確認$");
    EXPECT_THAT(office.rows("select NAME from LOOK_KAMOKU where CD = 123"), testing::ElementsAre("abc"));

    desktop.work_in("^科目マスター");
    desktop.press({"F12"});
    desktop.work_in("^確認$");
    desktop.press({"y"});
    ASSERT_TRUE(first.waitForFinished());
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

TEST(Start, AProgramWithAnOpenDatabaseEndsWhenTheSystemTellsItTo) {
    test::Office office;
    test::Desktop desktop;
    QProcess& program = desktop.start("meetingmaster");
    desktop.work_in("^面談区分マスター");
    desktop.type("7\nabc");
    desktop.press({"F3"});
    ASSERT_TRUE(eventually([&] { return !office.rows("select CD from LOOK_MENDAN where NAME = 'abc'").empty(); }));

    program.terminate();
    EXPECT_TRUE(program.waitForFinished());
}

}  // namespace
