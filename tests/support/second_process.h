#pragma once

#include <grp.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cstdio>

#include "support/patience.h"

// Some cases need a second program beside them, or an ordinary account where the suite runs as root, which may write
// to every folder. They run the current case once more in a process of their own, whose part the role tells.
namespace test {

/// The role of this process: empty in the first one.
inline QString role() {
    return qEnvironmentVariable("HOLVENTA_TEST_ROLE");
}

/// Starts the current case again in a process of its own, in the role given; under `wrapper`, a program and its
/// arguments that run it, where one is given.
inline void start_again(QProcess& process, const QString& role, QStringList wrapper = {}) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment;
    environment.insert("HOLVENTA_TEST_ROLE", role);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    wrapper << QCoreApplication::applicationFilePath()
            << QString{"--gtest_filter=%1.%2"}.arg(test->test_suite_name(), test->name());
    const QString program = wrapper.takeFirst();
    process.start(program, wrapper);
}

/// The process ended well, and its case ran and passed.
inline void expect_success(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(120'000));
    const QByteArray output = process.readAll();
    EXPECT_TRUE(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
                output.contains("[  PASSED  ] 1 test."))
        << output.toStdString();
}

/// In the second process: says that it holds what it took, and holds it until the first has looked and closes its
/// input.
inline void hold_until_told() {
    std::printf("claimed\n");
    std::fflush(stdout);
    QFile input;
    ASSERT_TRUE(input.open(stdin, QFile::ReadOnly));
    input.readAll();
}

/// In the first: whether the second says, in time, that it holds what it took.
inline bool holds(QProcess& other) {
    return QTest::qWaitFor(
        [&] {
            other.waitForReadyRead(100);
            return other.peek(1 << 16).contains("claimed");
        },
        patience_ms(20'000));
}

/// The account nobody, for root; any other account is ordinary already.
constexpr uid_t nobody = 65534;

inline void become_an_ordinary_user() {
    if (geteuid() != 0) return;
    ASSERT_TRUE(setgroups(0, nullptr) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0);
}

inline void open_to_everyone(const QString& path) {
    QFile::setPermissions(path, QFile::Permissions{0x7777});
}

}  // namespace test
