#include "platform/system/programs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <csignal>

#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/program_folder.h"
#include "platform/system/single_instance.h"
#include "support/patience.h"
#include "support/second_process.h"

namespace sys {
namespace {

class Programs : public InProgramFolder {
protected:
    /// A program that writes its name and arguments to "started.txt" in its working folder.
    static void install(const QString& name) {
        write_bytes(name, "#!/bin/sh\nprintf '%s\\n' \"${0##*/}\" \"$@\" > next.txt && mv next.txt started.txt\n");
        QFile::setPermissions(name, QFile::ReadOwner | QFile::ExeOwner);
    }

    static QStringList next_start() {
        EXPECT_TRUE(QTest::qWaitFor([] { return file_exists("started.txt"); }, test::patience_ms(20'000)));
        const QString written = QString::fromUtf8(read_bytes("started.txt").value_or(QByteArray{}));
        remove_file("started.txt");
        return written.split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_F(Programs, StartByTheirWrittenName) {
    install("estimating");
    EXPECT_TRUE(file_exists("Estimating.EXE"));
    EXPECT_TRUE(program_exists("estimating"));
    ASSERT_TRUE(start("Estimating.exe"));
    EXPECT_EQ(next_start(), QStringList{"estimating"});

    EXPECT_FALSE(program_exists("ordering.exe"));
    for (const char* missing : {"ordering.exe", "help.pdf", "true", ""}) EXPECT_FALSE(start(missing)) << missing;
}

TEST_F(Programs, DocumentsAndAddressesGoToTheDesktopUntouched) {
    const QByteArray search_path = qgetenv("PATH");
    qputenv("PATH", program_folder().toUtf8() + ':' + search_path);
    install("xdg-open");
    install("a; $(b).pdf");

    EXPECT_TRUE(start("A; $(b).PDF"));
    EXPECT_EQ(next_start(), (QStringList{"xdg-open", program_folder() + "/a; $(b).pdf"}));
    EXPECT_TRUE(start("https://example.com/?a=1&b=2"));
    EXPECT_EQ(next_start(), (QStringList{"xdg-open", "https://example.com/?a=1&b=2"}));
    qputenv("PATH", search_path);
}

TEST_F(Programs, StandInsLastForTheirScope) {
    {
        const StartRecorder recorder;
        const AssumedName name{"ordering"};
        const FixedClock clock{QDate{2001, 2, 3}};
        EXPECT_TRUE(start("staffmaster.exe"));
        EXPECT_EQ(recorder.started(), QStringList{"staffmaster.exe"});
        EXPECT_EQ(program_name(), "ordering");
        EXPECT_EQ(today(), QDate(2001, 2, 3));
    }
    EXPECT_FALSE(start("staffmaster.exe"));
    EXPECT_EQ(program_name(), "system_tests");
    EXPECT_GT(today().year(), 2001);
}

TEST_F(Programs, ASecondStartTellsTheFirst) {
    SingleInstance first{"estimating"};
    int second_starts = 0;
    first.on_second_start = [&] { ++second_starts; };

    EXPECT_TRUE(first.is_first());
    EXPECT_TRUE(SingleInstance{"ordering"}.is_first());
    EXPECT_FALSE(SingleInstance{"ESTIMATING"}.is_first());
    EXPECT_FALSE(SingleInstance{"estimating"}.is_first());
    EXPECT_TRUE(QTest::qWaitFor([&] { return second_starts == 2; }, test::patience_ms(5'000)));
}

// The other account's program is on a desktop that this one cannot bring forward: this start goes on, to be told by
// the databases that another account uses them.
TEST(SingleInstanceOfAnAccount, IsNotClaimedByAnotherAccount) {
    if (geteuid() != 0) GTEST_SKIP() << "Only root can act as two accounts.";
    if (test::role() == "other account") {
        test::become_an_ordinary_user();
        const SingleInstance instance{"salesassist"};
        ASSERT_TRUE(instance.is_first());
        test::hold_until_told();
        return;
    }
    QProcess other;
    test::start_again(other, "other account");
    ASSERT_TRUE(test::holds(other));
    EXPECT_TRUE(SingleInstance{"salesassist"}.is_first());
    other.closeWriteChannel();
    test::expect_success(other);
}

TEST_F(Programs, ACrashedInstanceDoesNotBlockTheNext) {
    const auto claim_and_crash = [] {
        const SingleInstance instance{"estimating"};
        if (instance.is_first()) std::raise(SIGKILL);
    };
    EXPECT_EXIT(claim_and_crash(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(SingleInstance{"estimating"}.is_first());
}

}  // namespace
}  // namespace sys
