#include <gmock/gmock.h>

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <optional>
#include <thread>

#include "common/store/databases.h"
#include "common/store/shared_schema.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/files.h"
#include "platform/system/password.h"
#include "platform/ui/messages.h"
#include "sitesetup/programs.h"
#include "sitesetup/site.h"
#include "support/disk_full.h"
#include "support/driver.h"
#include "support/patience.h"
#include "support/private_server.h"
#include "support/site.h"

namespace {

struct Outcome {
    int exit_code;
    QString errors;
    QString output = {};
};

Outcome run_sitesetup(const QStringList& arguments, const QString& input) {
    QProcess command;
    command.start(QCoreApplication::applicationDirPath() + "/../../bin/sitesetup", arguments);
    command.write(input.toUtf8());
    command.closeWriteChannel();
    EXPECT_TRUE(command.waitForFinished(120'000));
    return {command.exitCode(), QString::fromUtf8(command.readAllStandardError()),
            QString::fromUtf8(command.readAllStandardOutput())};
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
    // NET.TXT is no database: it names one, and the refusal says so.
    for (const auto& [name, told] :
         {std::pair{"HOLVENTA.FDB", "データベースが既にあります。"},
          {"holventa.fdb", "データベースが既にあります。"},
          {"exe/NET.TXT", "このサイトには既に、NET.TXT が指定するデータベースがあります。"}}) {
        const QTemporaryDir folder;
        QDir{folder.path()}.mkdir("exe");
        sys::write_bytes(folder.filePath(name), "ten years of work");
        const QStringList before = entries_of(folder.path());

        const Outcome outcome = run_sitesetup({folder.path()}, "secret\n");

        EXPECT_EQ(outcome.exit_code, 1);
        EXPECT_TRUE(outcome.errors.startsWith(told)) << outcome.errors.toStdString();
        EXPECT_EQ(sys::read_bytes(folder.filePath(name)), QByteArray{"ten years of work"});
        EXPECT_EQ(entries_of(folder.path()), before);
    }
}

// No password is read for a site that cannot be made: here none is given, and the refusal says why.
TEST(Command, RefusesWhatItCanKnowBeforeAskingAnyPassword) {
    const QTemporaryDir parent;
    sys::write_bytes(parent.filePath("file"), "a file");
    QDir{parent.path()}.mkpath("site/exe");
    sys::write_bytes(parent.filePath("site/exe/NET.TXT"), "office-server:/srv/holventa.fdb");
    const struct {
        QStringList options;
        QString folder;
        QString told;
    } cases[] = {
        {{}, parent.filePath("file/site"), "フォルダーを作成できません。"},
        {{"--server", "office-server:/srv/holventa.fdb"}, "/proc/holventa", "フォルダーを作成できません。"},
        {{"--server", "office-server:/srv/holventa.fdb"}, parent.filePath("site"), "このサイトには既に"},
        {{"--server", "holventa.fdb"}, parent.filePath("new"), "サーバーは「サーバー名:パス」の形で"},
        // A login that the staff table could not hold.
        {{"--admin", QString{41, 'a'}}, parent.filePath("new"), "管理者のログインIDは40文字までです。"},
        {{"--admin", "𠮷野"}, parent.filePath("new"), "管理者のログインIDの「𠮷」は使用できない文字です。"},
    };
    for (const auto& [options, folder, told] : cases) {
        const Outcome outcome = run_sitesetup(options + QStringList{folder}, "");
        EXPECT_EQ(outcome.exit_code, 1);
        EXPECT_TRUE(outcome.errors.startsWith(told)) << outcome.errors.toStdString();
    }
    EXPECT_EQ(entries_of(parent.path()), (QStringList{"file", "site"})) << "nothing is left of the trial";
}

// The file is made under a name of its own until it is whole: the message names the one that the user asked for.
TEST(Command, ADatabaseThatCannotBeMadeIsNamedAsTheUserKnowsItWithWhy) {
    const QTemporaryDir parent;
    const QString folder = parent.filePath("site");
    const Outcome outcome = [&] {
        // For the run, which inherits it: less than a new database takes, more than the engine's lock files.
        const test::DiskFull full{1100 * 1024};
        return run_sitesetup({folder}, "secret\n");
    }();
    EXPECT_EQ(outcome.exit_code, 1);
    // The engine's own words follow, for whoever is told them.
    EXPECT_EQ(outcome.errors.section('\n', 0, 1), "データベース " + folder +
                                                      "/HOLVENTA.FDB を作成できません。\n"
                                                      "ディスクの空きが足りないか、ファイルが大きすぎます。");
    EXPECT_EQ(entries_of(parent.path()), QStringList{});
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

TEST(Command, AServerSiteThatFailsHalfWayLeavesNothingOnTheServerNorInTheFolder) {
    const test::PrivateServer server;
    const QTemporaryDir parent;
    const QString site = parent.filePath("office");

    // The administrator's login is too long for its column, which only the first rows find.
    const Outcome failed =
        run_sitesetup({"--server", server.location("HOLVENTA.FDB"), "--admin", QString(41, 'a'), site},
                      "secret\n" + server.address("").password + '\n');

    EXPECT_EQ(failed.exit_code, 1);
    EXPECT_FALSE(QFileInfo::exists(site)) << entries_of(site).join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(server.address("HOLVENTA.FDB").path));
    const Outcome again = run_sitesetup({"--server", server.location("HOLVENTA.FDB"), site},
                                        "secret\n" + server.address("").password + '\n');
    EXPECT_EQ(again.exit_code, 0) << again.errors.toStdString();
    EXPECT_TRUE(sys::read_lines(site + "/exe/holventa.conf").value().contains("database_user=HOLVENTA"));
}

// Killed at any moment, as by a closed terminal, a run leaves a note of what it began, and the next one in the same
// folder takes that back before it makes the site: the server then has one database and one account for it.
TEST(Command, AServerSiteKilledAtAnyMomentIsMadeByTheNextRun) {
    const test::PrivateServer server;
    const QString passwords = "secret\n" + server.address("").password + '\n';
    const QTemporaryDir parent;
    const auto server_accounts = [&] {
        QStringList names =
            db::Connection{server.address("security.fdb")}
                .value("select list(trim(SEC$USER_NAME)) from SEC$USERS where SEC$USER_NAME starting 'HOLVENTA'")
                .text()
                .split(',', Qt::SkipEmptyParts);
        names.sort();
        return names;
    };
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(run_sitesetup({"--server", server.location("whole.fdb"), parent.filePath("whole")}, passwords).exit_code,
              0);
    const qint64 whole_run = timer.elapsed();

    QStringList accounts = server_accounts();
    for (int tenth = 1; tenth <= 9; tenth += 2) {
        const QString name = QString{"killed%1"}.arg(tenth);
        SCOPED_TRACE(name.toStdString());
        const QString site = parent.filePath(name);
        const QStringList options{"--server", server.location(name + ".fdb"), site};
        QProcess killed;
        killed.start(QCoreApplication::applicationDirPath() + "/../../bin/sitesetup", options);
        killed.write(passwords.toUtf8());
        killed.closeWriteChannel();
        if (!killed.waitForFinished(static_cast<int>(whole_run * tenth / 10))) {
            killed.kill();
            killed.waitForFinished();
        }
        // Killed as it ended, it may have made the whole site.
        const bool made =
            QFileInfo::exists(site + "/exe/NET.TXT") && !QFileInfo::exists(site + "/exe/sitesetup.unfinished");
        if (!made) {
            const Outcome again = run_sitesetup(options, passwords);
            ASSERT_EQ(again.exit_code, 0) << again.errors.toStdString();
        }

        const QStringList settings = sys::read_lines(site + "/exe/holventa.conf").value_or(QStringList{});
        accounts << settings.filter(QRegularExpression{"^database_user="}).value(0).section('=', 1);
        accounts.sort();
        EXPECT_EQ(server_accounts(), accounts);
        EXPECT_FALSE(QFileInfo::exists(site + "/exe/sitesetup.unfinished"));
        EXPECT_EQ(db::Connection{server.address(name + ".fdb")}.value("select count(*) from MAS_SYAIN").integer(), 1);
    }
}

// Run again at once, the next run may find the killed one's attachment still open on the server, which keeps the
// database in use until the server has ended it: the next run waits for that, rather than failing.
TEST(Command, AServerSiteKilledHalfWayIsTakenBackOnceTheServerHasLetTheKilledRunGo) {
    const test::PrivateServer server;
    const db::Address administrator = server.address("HOLVENTA.FDB");
    const QString passwords = "secret\n" + administrator.password + '\n';
    const QTemporaryDir parent;
    const QString site = parent.filePath("office");
    const QStringList options{"--server", server.location("HOLVENTA.FDB"), site};
    QProcess killed;
    killed.start(QCoreApplication::applicationDirPath() + "/../../bin/sitesetup", options);
    killed.write(passwords.toUtf8());
    killed.waitForBytesWritten();
    killed.closeWriteChannel();
    ASSERT_TRUE(test::eventually([&] { return QFileInfo::exists(administrator.path); }));
    killed.kill();
    killed.waitForFinished();
    ASSERT_TRUE(QFileInfo::exists(site + "/exe/sitesetup.unfinished"));

    // Held as the server holds the killed run's until it has let it go.
    std::optional<db::Connection> lingering{std::in_place, administrator};
    lingering->value("select count(*) from RDB$RELATIONS");
    QProcess again;
    again.start(QCoreApplication::applicationDirPath() + "/../../bin/sitesetup", options);
    again.write(passwords.toUtf8());
    again.closeWriteChannel();
    EXPECT_FALSE(again.waitForFinished(2000)) << again.readAllStandardError().toStdString();
    lingering.reset();

    ASSERT_TRUE(again.waitForFinished(60'000));
    EXPECT_EQ(again.exitCode(), 0) << again.readAllStandardError().toStdString();
    EXPECT_THAT(QString::fromUtf8(again.readAllStandardError()).toStdString(),
                testing::HasSubstr("その作成を取り消しました"));
    EXPECT_EQ(db::Connection{administrator}.value("select count(*) from MAS_SYAIN").integer(), 1);
}

TEST(Command, AServerSiteThatFailsHalfWayInAnEmptyDatabaseOfTheServersOwnLeavesItEmpty) {
    const test::PrivateServer server;
    const db::Address administrator = server.address("HOLVENTA.FDB");
    {
        db::Connection made_beforehand{administrator, db::Connection::IfMissing::create};
        db::run_script(made_beforehand, "create generator THEIRS;");
    }
    const QTemporaryDir parent;
    const QString site = parent.filePath("office");
    const QStringList options{"--server", server.location("HOLVENTA.FDB")};
    const QString input = "secret\n" + administrator.password + '\n';

    EXPECT_EQ(run_sitesetup(options + QStringList{"--admin", QString(41, 'a'), site}, input).exit_code, 1);

    EXPECT_FALSE(QFileInfo::exists(site));
    {
        db::Connection left{administrator};
        EXPECT_EQ(left.value("select count(*) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0"), 0);
        EXPECT_EQ(left.value("select list(trim(RDB$GENERATOR_NAME)) from RDB$GENERATORS where RDB$SYSTEM_FLAG = 0"),
                  "THEIRS");
    }
    const Outcome again = run_sitesetup(options + QStringList{site}, input);
    EXPECT_EQ(again.exit_code, 0) << again.errors.toStdString();
}

TEST(Command, AServerAdministratorWhoMayNotMakeAccountsLeavesNothingAndIsToldWhy) {
    const test::PrivateServer server;
    db::Connection accounts{server.address("security.fdb")};
    db::run_script(accounts, "create user CLERK password 'clerk'; grant create database to user CLERK;");
    const QTemporaryDir parent;
    const QString site = parent.filePath("office");

    // The database and its schema are made, then the site's account is refused.
    const Outcome failed =
        run_sitesetup({"--server", server.location("HOLVENTA.FDB"), "--user", "CLERK", site}, "secret\nclerk\n");

    EXPECT_EQ(failed.exit_code, 1);
    // What the server said, which the message asks to be passed on, follows it.
    EXPECT_THAT(failed.errors.toStdString(),
                testing::HasSubstr("管理者に知らせてください。\nadd record error\nno permission"));
    EXPECT_FALSE(QFileInfo::exists(site));
    EXPECT_FALSE(QFileInfo::exists(server.address("HOLVENTA.FDB").path));
}

/// A site on a server as the previous version left it: its account could add to the schema, and the programs' start
/// had made the tables that this version's `sitesetup` makes, with rows in them, and not yet what this version adds.
void make_previous_version(const db::Address& administrator, const db::Address& site_account) {
    db::Connection owner{administrator};
    db::Connection pc{site_account};
    db::run_script(owner, R"(
        grant create table to user HOLVENTA;
        grant alter any table to user HOLVENTA;
        grant create generator to user HOLVENTA;
        drop table LOOK_INSHI;
        drop table DAT_SOVAN_S4;
        drop table MAS_SOVAN_X2;
        drop index MAS_BUZAI_UNIT;
        drop index MAS_TOKUI_KEY_CODE;
        drop index MAS_TOKUI_LAST_CODE;
        drop index DAT_SOVAN_S_LAST_CODE;
        alter table DAT_KOUJI drop K_BIKOU0;
        alter table DAT_KOUJI drop KUBUN_11;)");
    db::run_script(pc, R"(
        create table LOOK_INSHI (KIN_01 double precision, KIN_02 double precision, KIN_TAX double precision);
        create table DAT_SOVAN_S4 (SOVAN_CNT integer not null primary key, T_CD2 integer, KOUMOKU01 varchar(100),
                                   OWN_MEMO varchar(30), OWN_RATE numeric(5, 2) default 0 not null);
        create index DAT_SOVAN_S4_CUSTOMER on DAT_SOVAN_S4 (T_CD2);
        create descending index DAT_SOVAN_S4_OWN on DAT_SOVAN_S4 (OWN_RATE, OWN_MEMO);
        create unique index DAT_SOVAN_S4_ITEM on DAT_SOVAN_S4 computed by (upper(KOUMOKU01));
        create index DAT_SOVAN_S4_IDLE on DAT_SOVAN_S4 (KOUMOKU01);
        alter index DAT_SOVAN_S4_IDLE inactive;
        insert into LOOK_INSHI values (0, 0, 200);
        insert into DAT_SOVAN_S4 (SOVAN_CNT, T_CD2, KOUMOKU01, OWN_MEMO, OWN_RATE) values (1, 7, '土地代', '銀行に確認', 1.25);)");
}

/// The indexes of a table that no constraint made, each as the catalogue holds it.
QStringList own_indexes(db::Connection& shared, const QString& table) {
    QStringList indexes;
    for (const db::Row& index : shared.rows(R"(
             select trim(i.RDB$INDEX_NAME) || ' ' || coalesce(i.RDB$UNIQUE_FLAG, 0) || coalesce(i.RDB$INDEX_TYPE, 0) ||
                    coalesce(i.RDB$INDEX_INACTIVE, 0) || ' ' ||
                    coalesce(i.RDB$EXPRESSION_SOURCE, (select list(trim(s.RDB$FIELD_NAME)) from
                        (select RDB$FIELD_NAME from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME = i.RDB$INDEX_NAME
                         order by RDB$FIELD_POSITION) s)) as INDEX_ENTRY
             from RDB$INDICES i where i.RDB$RELATION_NAME = :TABLE and i.RDB$INDEX_NAME not starting with 'RDB$'
             order by 1)",
                                            {{"TABLE", table}})) {
        indexes << index["INDEX_ENTRY"].text();
    }
    return indexes;
}

/// What the office added to the plans of the previous version, which an upgrade keeps.
const QStringList office_indexes{"DAT_SOVAN_S4_CUSTOMER 000 T_CD2", "DAT_SOVAN_S4_IDLE 001 KOUMOKU01",
                                 "DAT_SOVAN_S4_ITEM 100 (upper(KOUMOKU01))", "DAT_SOVAN_S4_OWN 010 OWN_RATE,OWN_MEMO"};

/// Makes a site on the server, goes into its program folder, and takes its database back to the previous version.
void make_previous_site(const test::PrivateServer& server, const QTemporaryDir& site) {
    const db::Address administrator = server.address("HOLVENTA.FDB");
    ASSERT_EQ(run_sitesetup({"--server", server.location("HOLVENTA.FDB"), site.path()},
                            "secret\n" + administrator.password + '\n')
                  .exit_code,
              0);
    QDir::setCurrent(site.filePath("exe"));
    make_previous_version(administrator, common::shared_database());
}

/// A site of the previous version on a server of the test's own, whose program folder is the working folder.
class PreviousSite : public testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(make_previous_site(server, site)); }
    void TearDown() override { QDir::setCurrent(previous_folder); }

    test::PrivateServer server;
    const db::Address administrator = server.address("HOLVENTA.FDB");
    const QTemporaryDir site;
    const QString previous_folder = QDir::currentPath();
};

TEST_F(PreviousSite, UpgradesADatabaseOfThePreviousVersionAndLeavesTheAccountTheDataAlone) {
    const db::Address site_account = common::shared_database();
    {
        db::Connection pc{site_account};
        try {
            common::require_shared_schema(pc);
            ADD_FAILURE() << "an older database was taken";
        } catch (const Failure& refusal) {
            EXPECT_THAT(refusal.message().toStdString(), testing::HasSubstr("holventa-sitesetup --upgrade "));
            EXPECT_EQ(refusal.details(),
                      "無い表: MAS_SOVAN_X2\n列が足りない表: DAT_SOVAN_S4、DAT_KOUJI\n"
                      "無い索引: MAS_TOKUI_KEY_CODE、MAS_TOKUI_LAST_CODE、DAT_SOVAN_S_LAST_CODE、MAS_BUZAI_UNIT");
            // The message and its OK button stay on a laptop's screen, as they would not with the statements.
            test::Driver user;
            user.expect_dialog("MASSAGE_FORM", [&] {
                QWidget& dialog = *QApplication::activeModalWidget();
                EXPECT_LE(dialog.frameGeometry().height(), dialog.screen()->availableGeometry().height());
                user.click("BitBtn1");
            });
            ui::show_failure(refusal.message(), refusal.details());
        }
    }

    const Outcome wrong = run_sitesetup({"--upgrade", site.path()}, "not the password\n");
    const Outcome none = run_sitesetup({"--upgrade", site.path()}, "");
    const Outcome upgraded = run_sitesetup({"--upgrade", site.path()}, administrator.password + '\n');
    const Outcome again = run_sitesetup({"--upgrade", site.path()}, administrator.password + '\n');

    EXPECT_EQ(wrong.exit_code, 1);
    EXPECT_THAT(wrong.errors.toStdString(), testing::EndsWith("ユーザー名またはパスワードが違います。\n"));
    EXPECT_EQ(none.exit_code, 1);
    EXPECT_EQ(none.errors, "パスワードを入力してください。\n");
    ASSERT_EQ(upgraded.exit_code, 0) << upgraded.errors.toStdString();
    for (const char* index : {"MAS_BUZAI_UNIT を作成 (表 MAS_BUZAI の", "MAS_TOKUI_LAST_CODE を作成 (表 MAS_TOKUI の",
                              "DAT_SOVAN_S_LAST_CODE を作成 (表 DAT_SOVAN_S の"}) {
        EXPECT_THAT(upgraded.output.toStdString(), testing::HasSubstr(std::string{"索引 "} + index));
    }
    EXPECT_THAT(upgraded.output.toStdString(), testing::HasSubstr("] 1/"));
    EXPECT_EQ(again.exit_code, 0) << again.errors.toStdString();
    EXPECT_THAT(again.output.toStdString(), testing::Not(testing::HasSubstr("] 1/")));

    db::Connection pc{site_account};
    EXPECT_NO_THROW(common::require_shared_schema(pc));
    EXPECT_EQ(pc.value("select list(SOVAN_CNT || ' ' || T_CD2 || ' ' || KOUMOKU01) from DAT_SOVAN_S4"), "1 7 土地代");
    // The columns that the office added to a table of the account's are kept, with their values and types.
    EXPECT_EQ(pc.value("select OWN_MEMO || ' ' || OWN_RATE from DAT_SOVAN_S4"), "銀行に確認 1.25");
    EXPECT_EQ(own_indexes(pc, "DAT_SOVAN_S4"), office_indexes);
    EXPECT_THROW(pc.run("insert into DAT_SOVAN_S4 (SOVAN_CNT, OWN_RATE) values (9, null)"), db::Error);
    EXPECT_EQ(pc.value("select list(cast(KIN_TAX as integer)) from LOOK_INSHI"), "200");
    EXPECT_EQ(pc.run("insert into DAT_SOVAN_S4 (SOVAN_CNT, T_CD2) values (gen_id(DAT_SOVAN_S4_ID, 1) + 1, 8)"), 1);
    for (const QString statement :
         {"drop table DAT_SOVAN_S4", "alter table LOOK_INSHI add NOTE integer", "create table DAT_NEWER (CD integer)",
          "alter table MAS_TOKUI drop T_TEL", "drop index DAT_SOVAN_S4_CUSTOMER"}) {
        EXPECT_THROW(pc.run(statement), db::Error) << statement.toStdString();
    }
    EXPECT_EQ(
        db::Connection{administrator}.value("select count(*) from RDB$RELATIONS where RDB$OWNER_NAME = 'HOLVENTA'"), 0);
}

// Only a refused login says all there is to say in Japanese; any other database that cannot be attached is told with
// the engine's reason, such as a database shut down for maintenance.
TEST(Command, AnUpgradeThatCannotAttachGivesTheEnginesReason) {
    const test::PrivateServer server;
    const db::Address administrator = server.address("HOLVENTA.FDB");
    const QTemporaryDir site;
    ASSERT_EQ(run_sitesetup({"--server", server.location("HOLVENTA.FDB"), site.path()},
                            "secret\n" + administrator.password + '\n')
                  .exit_code,
              0);
    QProcess shutdown;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ISC_PASSWORD", administrator.password);
    shutdown.setProcessEnvironment(environment);
    shutdown.start("gfix", {"-shut", "full", "-force", "0", "-user", "SYSDBA", server.location("HOLVENTA.FDB")});
    ASSERT_TRUE(shutdown.waitForFinished(60'000));
    ASSERT_EQ(shutdown.exitCode(), 0) << shutdown.readAllStandardError().toStdString();

    const Outcome refused = run_sitesetup({"--upgrade", site.path()}, administrator.password + '\n');

    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_THAT(refused.errors.toStdString(), testing::HasSubstr("に接続できません。\n"));
    EXPECT_THAT(refused.errors.toStdString(), testing::HasSubstr("shutdown"));
}

// The server gone half way: the steps finished are kept, as the message says, and the next run goes on from them.
TEST_F(PreviousSite, AnUpgradeCutOffByTheServerSaysWhatIsDoneAndTheNextRunGoesOn) {
    const sitesetup::Plan plan{.database_account = {administrator.user, administrator.password}};
    int steps = 0;
    try {
        sitesetup::upgrade_site(plan, [&](const sitesetup::UpgradeStep& step) {
            steps = step.count;
            if (step.number == 2) server.stop();
        });
        ADD_FAILURE() << "the upgrade went on without its server";
    } catch (const db::Error& cut_off) {
        EXPECT_EQ(cut_off.message().section('\n', 0, 0), "データベースのサーバー " + administrator.server +
                                                             " に接続できなくなったため、共有データベースの"
                                                             "更新は手順 2/" +
                                                             QString::number(steps) + " の途中で止まりました。");
        EXPECT_THAT(cut_off.message().toStdString(),
                    testing::HasSubstr("それより前の手順は済んでいて、そのまま残ります。"));
        EXPECT_THAT(cut_off.message().toStdString(), testing::Not(testing::HasSubstr("何も登録されていません")));
    }
    server.start();
    const Outcome upgraded = run_sitesetup({"--upgrade", site.path()}, administrator.password + '\n');
    ASSERT_EQ(upgraded.exit_code, 0) << upgraded.errors.toStdString();
    EXPECT_THAT(upgraded.output.toStdString(), testing::HasSubstr("/" + std::to_string(steps - 1) + " "));
    db::Connection pc{common::shared_database()};
    EXPECT_NO_THROW(common::require_shared_schema(pc));
}

// A column of a table of the account's that cannot be made again stops the upgrade before it changes anything.
// What the office added to a table of the account's that cannot be made again, or that would go with the table,
// stops the upgrade before it changes anything, and is named.
TEST_F(PreviousSite, AnUpgradeThatCannotKeepWhatTheOfficeAddedRefusesBeforeItChangesAnything) {
    const struct {
        QString added;
        QString told;
        QString taken_back;
    } cases[] = {
        {"alter table LOOK_INSHI add DOUBLED computed by (KIN_TAX * 2)", "表 LOOK_INSHI の列 DOUBLED は、",
         "alter table LOOK_INSHI drop DOUBLED"},
        {"create view PLANS as select SOVAN_CNT, OWN_MEMO from DAT_SOVAN_S4", "表 DAT_SOVAN_S4 は PLANS が使っている",
         "drop view PLANS"},
        {"alter table DAT_SOVAN_S4 add constraint PLAN_MEMO unique (OWN_MEMO)", "表 DAT_SOVAN_S4 の制約 PLAN_MEMO は、",
         "alter table DAT_SOVAN_S4 drop constraint PLAN_MEMO"},
        {"alter table LOOK_INSHI add constraint DUTY_SIGN check (KIN_TAX >= 0)", "表 LOOK_INSHI の制約 DUTY_SIGN は、",
         "alter table LOOK_INSHI drop constraint DUTY_SIGN"},
    };
    for (const auto& [added, told, taken_back] : cases) {
        SCOPED_TRACE(added.toStdString());
        db::Connection{administrator}.run(added);

        const Outcome refused = run_sitesetup({"--upgrade", site.path()}, administrator.password + '\n');

        EXPECT_EQ(refused.exit_code, 1);
        EXPECT_THAT(refused.errors.toStdString(), testing::StartsWith(told.toStdString()));
        EXPECT_THAT(refused.output.toStdString(), testing::Not(testing::HasSubstr("] 1/")));
        db::Connection owner{administrator};
        EXPECT_FALSE(db::has_table(owner, "MAS_SOVAN_X2"));
        EXPECT_EQ(owner.value("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME like '%$COPY'"), 0);
        db::Connection{administrator}.run(taken_back);
    }
}

/// A site of the previous version whose upgrade is cut off as it begins the change to its tables that the parameter
/// names: the event of the change and a pattern of the table's name.
class CutOffSite : public PreviousSite, public testing::WithParamInterface<std::pair<const char*, const char*>> {};

// Cut off once its numbered steps are done, while it makes anew the tables that the account made, an upgrade says
// that the steps are done, rather than naming the last of them as the one under way; the next run finishes, and the
// office's columns and indexes are there, wherever the copy of its table stood.
TEST_P(CutOffSite, AnUpgradeCutOffAfterItsLastStepSaysThatItsStepsAreDone) {
    // The change waits for a row that this test holds, and says so beforehand.
    std::optional<db::Connection> holder{std::in_place, administrator};
    db::run_script(*holder,
                   "create table HOLD (X integer); create table REACHED (X integer); insert into HOLD values (0);");
    const auto [event, table] = GetParam();
    holder->run(QString{R"(
        create trigger HOLD_THE_CHANGE before any ddl statement as
        begin
            if (rdb$get_context('DDL_TRIGGER', 'DDL_EVENT') = '%1' and
                rdb$get_context('DDL_TRIGGER', 'OBJECT_NAME') like '%2') then
            begin
                in autonomous transaction do insert into REACHED values (1);
                update HOLD set X = X + 1;
            end
        end)"}
                    .arg(event, table));
    std::optional<db::Transaction> held{std::in_place, *holder};
    held->run("update HOLD set X = 1");

    int steps = 0;
    std::optional<db::Error> cut_off;
    std::thread upgrade{[&] {
        try {
            sitesetup::upgrade_site({.database_account = {administrator.user, administrator.password}},
                                    [&](const sitesetup::UpgradeStep& step) { steps = step.count; });
        } catch (const db::Error& error) {
            cut_off = error;
        }
    }};
    const bool reached = test::eventually(
        [&] { return db::Connection{administrator}.value("select count(*) from REACHED").integer() > 0; });
    server.stop();
    upgrade.join();
    held.reset();
    holder.reset();

    ASSERT_TRUE(reached);
    ASSERT_TRUE(cut_off);
    EXPECT_EQ(
        cut_off->message().section('\n', 0, 1),
        QString{"データベースのサーバーとの接続が切れたため、共有データベースの更新は手順 %1/%1 を終えた後、"
                "表の引き継ぎと権限の設定の途中で止まりました。\n手順 %1/%1 までは済んでいて、そのまま残ります。"
                "サーバーが動いていることを確かめてから、もう一度 holventa-sitesetup --upgrade を実行してください。"
                "済んだ手順の続きから更新します。"}
            .arg(steps));
    server.start();
    const Outcome upgraded = run_sitesetup({"--upgrade", site.path()}, administrator.password + '\n');
    ASSERT_EQ(upgraded.exit_code, 0) << upgraded.errors.toStdString();
    db::Connection pc{common::shared_database()};
    EXPECT_NO_THROW(common::require_shared_schema(pc));
    EXPECT_EQ(pc.value("select OWN_MEMO from DAT_SOVAN_S4"), "銀行に確認");
    EXPECT_EQ(own_indexes(pc, "DAT_SOVAN_S4"), office_indexes);
}

// Before the copy of a table is made, after the office's rows and indexes went to it, and after they came back to the
// table made anew.
INSTANTIATE_TEST_SUITE_P(TakingOverATable, CutOffSite,
                         testing::Values(std::pair{"CREATE TABLE", "%$COPY"}, std::pair{"DROP TABLE", "DAT_SOVAN_S4"},
                                         std::pair{"DROP TABLE", "DAT_SOVAN_S4$COPY"}));

// On a server, a run stopped between a table and its first rows leaves the table empty: the PCs work on meanwhile,
// and the next run gives the rows.
TEST(Command, AnUpgradeOnAServerGivesTheFirstRowsThatAStoppedRunLeftOut) {
    const test::PrivateServer server;
    const db::Address administrator = server.address("HOLVENTA.FDB");
    const QTemporaryDir site;
    const QString previous_folder = QDir::currentPath();
    const auto go_back = qScopeGuard([&] { QDir::setCurrent(previous_folder); });
    ASSERT_EQ(run_sitesetup({"--server", server.location("HOLVENTA.FDB"), site.path()},
                            "secret\n" + administrator.password + '\n')
                  .exit_code,
              0);
    QDir::setCurrent(site.filePath("exe"));
    {
        // As the stopped run left it: made, and committed, without its rows.
        db::Connection owner{administrator};
        db::drop_table(owner, "LOOK_INSHI");
        db::ensure_table(owner, "LOOK_INSHI", common::shared_schema().columns_of("LOOK_INSHI"));
    }
    {
        db::Connection pc{common::shared_database()};
        EXPECT_NO_THROW(common::require_shared_schema(pc));
    }

    const Outcome upgraded = run_sitesetup({"--upgrade", site.path()}, administrator.password + '\n');

    ASSERT_EQ(upgraded.exit_code, 0) << upgraded.errors.toStdString();
    EXPECT_THAT(upgraded.output.toStdString(), testing::HasSubstr("] 1/1 表 LOOK_INSHI に最初の行を登録\n"));
    EXPECT_EQ(db::Connection{common::shared_database()}.value("select count(*) from LOOK_INSHI").integer(), 11);
}

TEST(Command, UpgradesTheDatabaseOfOnePcWithoutAPassword) {
    const QTemporaryDir site;
    ASSERT_EQ(run_sitesetup({site.path()}, "secret\n").exit_code, 0);
    const db::Address file{.path = site.filePath("HOLVENTA.FDB")};
    {
        db::Connection older{file};
        db::run_script(older, "drop index MAS_BUZAI_UNIT; alter table DAT_KOUJI drop K_BIKOU0;");
    }

    const Outcome upgraded = run_sitesetup({"--upgrade", site.path()}, "");

    ASSERT_EQ(upgraded.exit_code, 0) << upgraded.errors.toStdString();
    EXPECT_THAT(upgraded.output.toStdString(),
                testing::HasSubstr("] 2/2 表 DAT_KOUJI に列を追加\n[" + std::string(30, '#') + "] 2/2 完了\n"));
    db::Connection shared{file};
    EXPECT_THAT(common::shared_schema().missing_steps(shared), testing::IsEmpty());
}

// Killed at every few writes of the database, as by a power cut, an upgrade of one PC leaves a table that it had made
// without its first rows, one whose columns the engine does not know yet, or the pages of one that it had begun; the
// next run finishes or makes again each, and the database is then as a whole run leaves it.
TEST(Command, AnUpgradeOfOnePcKilledAtAnyWriteIsFinishedByTheNextRun) {
    const QTemporaryDir site;
    ASSERT_EQ(run_sitesetup({site.path()}, "secret\n").exit_code, 0);
    const QString file = site.filePath("HOLVENTA.FDB");
    const QString older = site.filePath("older.fdb");
    {
        db::Connection shared{{.path = file}};
        db::run_script(shared, "drop table LOOK_INSHI; drop table LOOK_TAX_RATE; drop table LOOK_TANI;");
    }
    ASSERT_TRUE(QFile::copy(file, older));
    const QString sitesetup = QCoreApplication::applicationDirPath() + "/../../bin/sitesetup";

    bool whole = false;
    for (int write = 1; !whole; write += 4) {
        SCOPED_TRACE("killed at write " + std::to_string(write));
        ASSERT_TRUE(QFile::remove(file) && QFile::copy(older, file));
        QProcess killed;
        killed.start("/usr/bin/strace",
                     {"-f", "-qq", "-o", "/dev/null", "-P", file, "-e", "trace=pwrite64", "-e",
                      QString{"inject=pwrite64:signal=KILL:when=%1"}.arg(write), sitesetup, "--upgrade", site.path()});
        ASSERT_TRUE(killed.waitForFinished(60'000));
        whole = killed.readAllStandardOutput().contains("この版になっています");

        const Outcome again = run_sitesetup({"--upgrade", site.path()}, "");
        ASSERT_EQ(again.exit_code, 0) << again.errors.toStdString();
        db::Connection shared{{.path = file}};
        EXPECT_THAT(common::shared_schema().missing_steps(shared), testing::IsEmpty());
        EXPECT_EQ(shared.value("select count(*) from LOOK_INSHI").integer(), 11);
        EXPECT_EQ(shared.value("select list(E_DATE01 || ' ' || cast(RATE as integer)) from LOOK_TAX_RATE").text(),
                  "2014-04-01 8");
        EXPECT_EQ(shared.run("insert into LOOK_TANI (CD, NAME) values (1, '式')"), 1);
        ASSERT_FALSE(testing::Test::HasFailure());
    }

    // Emptied by the office, it stays empty.
    db::Connection{{.path = file}}.run("delete from LOOK_INSHI");
    EXPECT_EQ(run_sitesetup({"--upgrade", site.path()}, "").exit_code, 0);
    EXPECT_EQ(db::Connection{{.path = file}}.value("select count(*) from LOOK_INSHI").integer(), 0);
}

/// What a terminal shows of a run that reads its input from that terminal, and the run's exit code.
Outcome run_on_terminal(const QStringList& arguments, const QString& input) {
    QStringList quoted;
    for (const QString& argument : arguments) quoted << "'" + argument + "'";
    QProcess terminal;
    terminal.start(
        "script",
        {"-qec", QCoreApplication::applicationDirPath() + "/../../bin/sitesetup " + quoted.join(' '), "/dev/null"});
    terminal.write(input.toUtf8());
    EXPECT_TRUE(terminal.waitForFinished(60'000));
    return {terminal.exitCode(), {}, QString::fromUtf8(terminal.readAllStandardOutput())};
}

// On a terminal each password is asked for with the login or the account whose it is: the office's own account has
// one as well.
TEST(Command, AsksForEachPasswordByTheLoginOrAccountThatItIsFor) {
    const QTemporaryDir parent;
    const Outcome server =
        run_on_terminal({"--server", "127.0.0.1/1:/nowhere.fdb", "--user", "CLERK", parent.filePath("office")},
                        "secret\nsecret\nkey\n");
    EXPECT_THAT(server.output.toStdString(), testing::HasSubstr("管理者 admin のパスワード: "));
    EXPECT_THAT(server.output.toStdString(), testing::HasSubstr("サーバーの CLERK のパスワード: "));
    EXPECT_EQ(server.exit_code, 1);

    const Outcome made = run_on_terminal({"--admin", "boss", parent.filePath("site")}, "secret\nsecret\n");
    ASSERT_EQ(made.exit_code, 0) << made.output.toStdString();
    EXPECT_THAT(made.output.toStdString(), testing::HasSubstr("管理者 boss のパスワード: "));

    const Outcome staff = run_on_terminal({"--password", "boss", parent.filePath("site")}, "new\nnew\n");
    EXPECT_EQ(staff.exit_code, 0) << staff.output.toStdString();
    EXPECT_THAT(staff.output.toStdString(), testing::HasSubstr("社員 boss のパスワード: "));

    const Outcome maintenance = run_on_terminal({"--maintenance", "hoshu", parent.filePath("site")}, "key\nkey\n");
    EXPECT_EQ(maintenance.exit_code, 0) << maintenance.output.toStdString();
    EXPECT_THAT(maintenance.output.toStdString(), testing::HasSubstr("保守用ログイン hoshu のパスワード: "));

    // An ID that no current staff member has is refused before any password is typed for it: one that nobody has, and
    // that of a staff member who has left.
    db::Connection{{.path = parent.filePath("site/HOLVENTA.FDB")}}.run(
        "insert into MAS_SYAIN (CD, NAME, USER_ID, DATE_02) values (2, '鈴木', 'suzuki', '2024-03-31')");
    for (const QString id : {"tanaka", "suzuki"}) {
        const Outcome unknown = run_on_terminal({"--password", id, parent.filePath("site")}, "pass\npass\n");
        EXPECT_EQ(unknown.exit_code, 1) << id.toStdString();
        EXPECT_THAT(unknown.output.toStdString(), testing::HasSubstr("このログインIDの社員はいません。"));
        EXPECT_THAT(unknown.output.toStdString(), testing::Not(testing::HasSubstr("パスワード: ")));
    }
}

// root, as which the installation runs, would make the site its own, and its account's programs could not use it.
TEST(Command, RootIsSentToTheAccountWhoseFolderItIs) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another account";
    const QTemporaryDir home;
    ASSERT_EQ(chown(QFile::encodeName(home.path()).constData(), 65534, 65534), 0);
    const QString owner = QFileInfo{home.path()}.owner();

    for (const QStringList& options :
         {QStringList{}, QStringList{"--upgrade"}, QStringList{"--maintenance", "hoshu"}}) {
        const Outcome refused = run_sitesetup(options + QStringList{home.filePath("office")}, "secret\n");
        EXPECT_EQ(refused.exit_code, 1);
        EXPECT_THAT(refused.errors.toStdString(),
                    testing::HasSubstr((home.path() + " は " + owner + " のフォルダーです。").toStdString()));
        EXPECT_THAT(refused.errors.toStdString(), testing::HasSubstr(("su - " + owner).toStdString()));
    }
    EXPECT_TRUE(QDir{home.path()}.isEmpty());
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
