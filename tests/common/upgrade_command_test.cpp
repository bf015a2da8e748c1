#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "common/store/shared_schema.h"

namespace {

/// What a shell makes of the words after the command's own, as a person pastes the line into a terminal.
QStringList as_a_shell_reads(const QString& line) {
    QProcess shell;
    shell.start("bash", {"-c", "printf '%s\\n' " + line.section(' ', 2)});
    EXPECT_TRUE(shell.waitForFinished());
    return QString::fromUtf8(shell.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST(UpgradeCommand, NamesTheSiteSoThatAShellReadsItWhole) {
    const QString previous = QDir::currentPath();
    const QTemporaryDir temporary;
    for (const QString name : {"office", "本社 HOLVENTA", "it's"}) {
        SCOPED_TRACE(name.toStdString());
        const QString site = QDir{temporary.path()}.canonicalPath() + '/' + name;
        ASSERT_TRUE(QDir{}.mkpath(site + "/exe"));
        QDir::setCurrent(site + "/exe");
        const QString command = common::upgrade_command();
        EXPECT_TRUE(command.startsWith("holventa-sitesetup --upgrade ")) << command.toStdString();
        EXPECT_EQ(as_a_shell_reads(command), QStringList{site});
    }
    QDir::setCurrent(previous);
}

}  // namespace
