#include "platform/system/paths.h"
#include "support/desktop.h"
#include "support/office.h"

namespace {

TEST(Schedule, HandsAStepToTheRunningPhotoLedgerAndEnds) {
    test::Office office{test::Office::Contents::sample};
    test::Desktop desktop;
    QProcess& schedule = desktop.start("schedule");
    const auto answer_yes = [&](const QString& key) {
        desktop.work_in("^工事工程管理");
        desktop.press({key});
        desktop.work_in("^確認$");
        desktop.press({"y"});
        desktop.wait_until_closed("^確認$");
    };
    desktop.work_in("^工事工程管理");
    desktop.type("1008\n");
    answer_yes("F10");

    desktop.work_in("^工事写真台帳");
    EXPECT_TRUE(sys::file_exists("..\\local\\syasin_no.TXT"));
    EXPECT_FALSE(sys::file_exists("..\\local\\koutei_syasin.TXT"));

    answer_yes("F12");
    ASSERT_TRUE(schedule.waitForFinished(test::patience_ms()));
    EXPECT_EQ(schedule.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(schedule.exitCode(), 0);
}

}  // namespace
