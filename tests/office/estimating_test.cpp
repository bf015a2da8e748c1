#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/desktop.h"
#include "support/office.h"

namespace {

TEST(Estimating, AnEstimateIsTypedAndRegisteredAndAnyKeyClosesThePrintWindow) {
    test::Office office;
    test::Desktop desktop;
    QProcess& estimating = desktop.start("estimating");
    desktop.work_in("^積算システム");
    desktop.type("24\n4\n1\nYamada\nHouse");
    desktop.press({"F6"});
    desktop.type("Roof\n\n2\nm\n1500\n");
    desktop.press({"F5", "F3"});
    desktop.work_in("^確認$");
    desktop.press({"Return"});
    desktop.wait_until_closed("^確認$");
    EXPECT_THAT(office.rows("select NAME02, KIN_04, E_DATE03 from DAT_MITUMORI_H"),
                testing::ElementsAre("House|3300|2024/04/01"));

    // The menu stands in for the print program: it closes without a question, and takes Qt's option for a title.
    desktop.start("launchmenu", {"-title", "見積印刷"});
    desktop.work_in("^見積印刷$");
    desktop.work_in("^積算システム");
    desktop.press({"Right"});
    desktop.wait_until_closed("^見積印刷$");

    desktop.press({"F12"});
    ASSERT_TRUE(estimating.waitForFinished(test::patience_ms()));
    EXPECT_EQ(estimating.exitCode(), 0);
}

}  // namespace
