#include <gmock/gmock.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString run(const QString& program, const QStringList& arguments, const QString& folder = {}) {
    QProcess command;
    command.setWorkingDirectory(folder);
    command.start(program, arguments);
    EXPECT_TRUE(command.waitForFinished(60'000));
    EXPECT_EQ(command.exitCode(), 0) << program.toStdString() << ' ' << arguments.join(' ').toStdString() << '\n'
                                     << command.readAllStandardError().toStdString();
    return QString::fromUtf8(command.readAllStandardOutput()).trimmed();
}

void commit(const QString& repository, const QString& message) {
    run("git",
        {"-c", "user.name=Office", "-c", "user.email=office@holventa.example", "commit", "-q", "--allow-empty", "-m",
         message},
        repository);
}

/// What cmake/version.cmake makes of a clone.
QString version_of(const QString& repository) {
    const QTemporaryDir output;
    run("cmake", {"-DBASE=1.2.0", "-DSOURCE=" + repository, "-DOUTPUT=" + output.path(), "-P", VERSION_SCRIPT});
    QFile file{output.filePath("version.txt")};
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool sorts_before(const QString& older, const QString& newer) {
    return QProcess::execute("dpkg", {"--compare-versions", older, "lt", newer}) == 0;
}

TEST(Versions, GrowWithTheHistoryAndAShallowCloneSortsBelowEveryCountedBuild) {
    const QTemporaryDir folder;
    const QString repository = folder.filePath("main");
    run("git", {"init", "-q", repository});
    commit(repository, "first");
    const QString first = version_of(repository);
    commit(repository, "second");
    const QString second = version_of(repository);
    run("git", {"clone", "-q", "--depth", "1", "file://" + repository, folder.filePath("shallow")});
    const QString shallow = version_of(folder.filePath("shallow"));
    const QString commit = run("git", {"rev-parse", "--short=7", "HEAD"}, repository);

    EXPECT_THAT(first.toStdString(), testing::MatchesRegex(R"(1\.2\.0\+1\.g[0-9a-f]{7})"));
    EXPECT_EQ(second, "1.2.0+2.g" + commit);
    EXPECT_EQ(shallow, "1.2.0~g" + commit);
    EXPECT_TRUE(sorts_before(first, second));
    EXPECT_TRUE(sorts_before(shallow, first));
    EXPECT_EQ(version_of(folder.filePath("no history")), "1.2.0");
}

}  // namespace
