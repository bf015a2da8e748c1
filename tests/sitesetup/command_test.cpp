#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/system/files.h"
#include "platform/system/password.h"
#include "sitesetup/programs.h"
#include "support/private_server.h"
#include "support/site.h"

namespace {

struct Outcome {
    int exit_code;
    QString errors;
};

Outcome run_sitesetup(const QStringList& arguments, const QString& input) {
    QProcess command;
    command.start(QCoreApplication::applicationDirPath() + "/../../bin/sitesetup", arguments);
    command.write(input.toUtf8());
    command.closeWriteChannel();
    EXPECT_TRUE(command.waitForFinished(120'000));
    return {command.exitCode(), QString::fromUtf8(command.readAllStandardError())};
}

QStringList entries_of(const QString& folder) {
    return QDir{folder}.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(Command, CreatesASiteWhoseAdministratorCanLogIn) {
    const QTemporaryDir parent;
    const QString folder = parent.filePath("本社 サイト");

    const Outcome outcome = run_sitesetup({"--admin", "taro", folder}, "ひみつ no kagi\n");

    ASSERT_EQ(outcome.exit_code, 0) << outcome.errors.toStdString();
    EXPECT_EQ(entries_of(folder), (QStringList{"HOLVENTA.FDB", "exe"}));
    db::Connection shared{{.path = folder + "/HOLVENTA.FDB"}};
    const db::Rows staff = shared.rows("select * from MAS_SYAIN");
    ASSERT_EQ(staff.size(), 1U);
    EXPECT_EQ(staff[0]["USER_ID"].text(), "taro");
    EXPECT_EQ(staff[0]["KANRI_04"].integer(), 1);
    EXPECT_FALSE(staff[0]["USER_PASS"].text().contains("kagi"));
    EXPECT_TRUE(sys::verify_password(staff[0]["USER_PASS"].text(), "ひみつ no kagi"));
}

TEST(Command, CreatesTheDatabaseOnAServerOnce) {
    const test::PrivateServer server;
    const db::Address address = server.address("HOLVENTA.FDB");
    const QString location = server.location("HOLVENTA.FDB");
    const QString passwords = "secret\n" + address.password + '\n';
    const QTemporaryDir first;
    const QTemporaryDir second;

    const Outcome created = run_sitesetup({"--server", location, first.path()}, passwords);
    const Outcome refused = run_sitesetup({"--server", location, "--sample", second.path()}, passwords);

    ASSERT_EQ(created.exit_code, 0) << created.errors.toStdString();
    EXPECT_EQ(entries_of(first.path()), QStringList{"exe"});
    EXPECT_EQ(sys::read_lines(first.filePath("exe/NET.TXT")).value().first(), location);
    EXPECT_TRUE(sys::read_lines(first.filePath("exe/holventa.conf")).value().contains("database_user=HOLVENTA"));
    for (QDirIterator file{first.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories}; file.hasNext();) {
        EXPECT_FALSE(sys::read_bytes(file.next()).value_or("").contains(address.password.toUtf8()))
            << file.filePath().toStdString();
    }
    EXPECT_TRUE(refused.errors.contains("既にあります")) << refused.errors.toStdString();
    EXPECT_EQ(db::Connection{address}.value("select count(*) from MAS_SYAIN").integer(), 1);
}

TEST(Command, LeavesAnExistingDatabaseAlone) {
    for (const QString name : {"HOLVENTA.FDB", "holventa.fdb", "exe/NET.TXT"}) {
        const QTemporaryDir folder;
        QDir{folder.path()}.mkdir("exe");
        sys::write_bytes(folder.filePath(name), "ten years of work");
        const QStringList before = entries_of(folder.path());

        const Outcome outcome = run_sitesetup({folder.path()}, "secret\n");

        EXPECT_EQ(outcome.exit_code, 1);
        EXPECT_TRUE(outcome.errors.contains("既にあります")) << outcome.errors.toStdString();
        EXPECT_EQ(sys::read_bytes(folder.filePath(name)), QByteArray{"ten years of work"});
        EXPECT_EQ(entries_of(folder.path()), before);
    }
}

TEST(Command, AFailedRunLeavesNothingThatBlocksTheNext) {
    const QTemporaryDir folder;
    const struct {
        QStringList options;
        QString input;
    } attempts[] = {
        {{}, ""},
        {{"--sample", "--admin", "demo"}, "secret\n"},
        {{"--admin", QString(41, 'a')}, "secret\n"},  // fails when the tables exist already
        {{"--server", "no-host-part.fdb"}, "secret\nkey\n"},
        {{"--server", "127.0.0.1/1:/nowhere.fdb"}, "secret\nkey\n"},
    };
    for (const auto& [options, input] : attempts) {
        const Outcome outcome = run_sitesetup(options + QStringList{folder.path()}, input);
        EXPECT_EQ(outcome.exit_code, 1) << options.join(' ').toStdString();
        EXPECT_FALSE(outcome.errors.isEmpty());
        EXPECT_TRUE(QDir{folder.path()}.isEmpty(QDir::Files));
    }
    EXPECT_EQ(run_sitesetup({folder.path()}, "secret\n").exit_code, 0);
}

TEST(Command, StoresTheMaintenancePasswordOnlyAsAHash) {
    const QTemporaryDir site;
    ASSERT_EQ(run_sitesetup({site.path()}, "secret\n").exit_code, 0);

    const Outcome outcome = run_sitesetup({"--maintenance", "hoshu", site.path()}, "保守の鍵 123\n");

    ASSERT_EQ(outcome.exit_code, 0) << outcome.errors.toStdString();
    const QByteArray settings = sys::read_bytes(site.filePath("exe/holventa.conf")).value();
    EXPECT_FALSE(settings.contains("123"));
    const QStringList lines = QString::fromUtf8(settings).split('\n');
    EXPECT_TRUE(lines.contains("maintenance_login=hoshu"));
    const auto hash =
        std::ranges::find_if(lines, [](const QString& line) { return line.startsWith("maintenance_password="); });
    ASSERT_NE(hash, lines.end());
    EXPECT_TRUE(sys::verify_password(hash->section('=', 1), "保守の鍵 123"));
    EXPECT_EQ(QFile::permissions(site.filePath("exe/holventa.conf")) & (QFile::ReadGroup | QFile::ReadOther), 0);
}

TEST(Command, StoresAStaffPasswordAsAHash) {
    const QTemporaryDir site;
    ASSERT_EQ(run_sitesetup({site.path()}, "secret\n").exit_code, 0);
    db::Connection{{.path = site.filePath("HOLVENTA.FDB")}}.run(
        "insert into MAS_SYAIN (CD, NAME, USER_ID, USER_PASS) values (1, '佐藤', 'sato', 'plain')");

    const Outcome changed = run_sitesetup({"--password", "sato", site.path()}, "新しい pass\n");
    const Outcome unknown = run_sitesetup({"--password", "suzuki", site.path()}, "pass\n");
    const Outcome no_site = run_sitesetup({"--password", "sato", site.filePath("exe")}, "pass\n");
    const Outcome mixed = run_sitesetup({"--password", "sato", "--sample", site.path()}, "pass\n");

    ASSERT_EQ(changed.exit_code, 0) << changed.errors.toStdString();
    const QString stored = db::Connection{{.path = site.filePath("HOLVENTA.FDB")}}
                               .value("select USER_PASS from MAS_SYAIN where USER_ID = 'sato'")
                               .text();
    EXPECT_FALSE(stored.contains("pass"));
    EXPECT_TRUE(sys::verify_password(stored, "新しい pass"));
    for (const Outcome& refused : {unknown, no_site, mixed}) {
        EXPECT_EQ(refused.exit_code, 1);
        EXPECT_FALSE(refused.errors.isEmpty());
    }
    EXPECT_TRUE(unknown.errors.contains("suzuki")) << unknown.errors.toStdString();
}

TEST(Programs, OnlyThoseOfTheSuiteThatExistAreLinked) {
    const QTemporaryDir installed;
    const QTemporaryDir site;
    for (const QString name : {"estimating", "ordering", "unrelated"})
        sys::write_bytes(installed.filePath(name), "new");
    sys::write_bytes(site.filePath("ordering"), "own");

    sitesetup::link_programs(installed.path(), site.path());

    EXPECT_EQ(entries_of(site.path()), (QStringList{"estimating", "ordering"}));
    EXPECT_EQ(QFile::symLinkTarget(site.filePath("estimating")), installed.filePath("estimating"));
    EXPECT_EQ(sys::read_bytes(site.filePath("ordering")), QByteArray{"own"});
}

TEST(TestSite, IsPrivateToItsTest) {
    const QString working_folder = QDir::currentPath();
    for (int round = 0; round < 2; ++round) {
        test::Site site;
        EXPECT_EQ(QDir::currentPath(), site.folder() + "/exe");
        EXPECT_EQ(site.shared().value("select count(*) from MAS_TOKUI").integer(), 0);
        site.shared().run("insert into MAS_TOKUI (T_CD) values (1)");
    }
    EXPECT_EQ(QDir::currentPath(), working_folder);
}

}  // namespace
