#include "support/desktop.h"
#include "support/office.h"

namespace {

TEST(Ordering, RegistersAJobAndStoresTheSlipOptionsAsItEnds) {
    test::Office office{test::Office::Contents::sample};
    office.shared().run("delete from LOOK_KIHON where CD = 32007");
    test::Desktop desktop;
    QProcess& ordering = desktop.start("ordering");
    desktop.work_in("^発注管理システム");
    desktop.type("1008\n");
    desktop.press({"F3"});
    desktop.work_in("^確認$");
    desktop.press({"Return"});
    desktop.wait_until_closed("^確認$");

    desktop.work_in("^発注管理システム");
    desktop.press({"F12"});
    ASSERT_TRUE(ordering.waitForFinished(test::patience_ms()));
    EXPECT_EQ(ordering.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ordering.exitCode(), 0);
    EXPECT_THAT(office.rows("select NAME from LOOK_KIHON where CD = 32007"),
                testing::ElementsAre("支払条件：従来通り"));
}

}  // namespace
