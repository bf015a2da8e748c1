#include <gmock/gmock.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/screens/main_window.h"
#include "common/store/customers.h"
#include "common/store/databases.h"
#include "common/store/jobs.h"
#include "common/store/offices.h"
#include "common/store/phrases.h"
#include "common/store/shared_schema.h"
#include "estimating/store/start_up.h"
#include "materialsmaster/store/category_registration.h"
#include "materialsmaster/store/unit_list.h"
#include "materialsmaster/store/upkeep.h"
#include "ordering/store/start_up.h"
#include "pictureledger/store/registered_ledgers.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/system/settings.h"
#include "salesassist/store/customer_record.h"
#include "salesassist/store/funding/customer_plan.h"
#include "salesassist/store/funding/tariffs.h"
#include "sitesetup/site.h"
#include "support/patience.h"
#include "support/private_server.h"
#include "support/site.h"

namespace {

/// An office whose sample database is on a server, as `sitesetup` leaves it; the working folder is its PC's.
struct SiteAccount : testing::Test {
    SiteAccount() {
        sitesetup::create_site({.folder = folder.path(),
                                .installed_programs = folder.path(),
                                .server_database = server.location("HOLVENTA.FDB"),
                                .database_account = {administrator.user, administrator.password},
                                .administrator = test::Site::administrator,
                                .contents = sitesetup::Contents::sample});
    }
    ~SiteAccount() override { QDir::setCurrent(previous_folder); }

    QStringList names(const QString& table, const QString& column) {
        QStringList names;
        for (const db::Row& row : db::Connection{administrator}.rows(
                 QString{"select trim(%2) N from %1 where coalesce(RDB$SYSTEM_FLAG, 0) = 0"}.arg(table, column))) {
            names << row["N"].text();
        }
        return names;
    }

    const QString previous_folder = QDir::currentPath();
    const test::PrivateServer server;
    const db::Address administrator = server.address("HOLVENTA.FDB");
    const QTemporaryDir folder;
};

TEST_F(SiteAccount, DoesAllThatTheProgramsDo) {
    db::Connection pc{common::shared_database()};
    EXPECT_EQ(pc.address().user, "HOLVENTA");
    EXPECT_NE(pc.address().password, administrator.password);

    const QStringList tables = names("RDB$RELATIONS", "RDB$RELATION_NAME");
    ASSERT_THAT(tables, testing::Contains("MAS_TOKUI"));
    for (const QString& table : tables) {
        const QString column = db::columns_of(pc, table).front().name;
        SCOPED_TRACE(table.toStdString());
        EXPECT_NO_THROW(pc.rows("select first 1 * from " + table));
        EXPECT_NO_THROW(pc.run("insert into " + table + " select * from " + table + " where 1 = 0"));
        EXPECT_NO_THROW(pc.run(QString{"update %1 set %2 = %2 where 1 = 0"}.arg(table, column)));
        EXPECT_NO_THROW(pc.run("delete from " + table + " where 1 = 0"));
    }
    for (const QString& generator : names("RDB$GENERATORS", "RDB$GENERATOR_NAME")) {
        EXPECT_NO_THROW(pc.value("select gen_id(" + generator + ", 1) from RDB$DATABASE")) << generator.toStdString();
    }
}

TEST_F(SiteAccount, FindsAllThatTheProgramsAddAtTheirStart) {
    db::Connection pc{common::shared_database()};
    common::LocalDatabase local{folder.filePath("LOCAL/WORK.fdb")};
    // Each adds what the database lacks, which the site's account is refused: so each must find it all there.
    const std::function<void()> starts[] = {
        [&] { estimating::prepare_tables(pc, local); },
        [&] { ordering::upgrade_shared_tables(pc); },
        [&] { salesassist::ensure_record_columns(pc); },
        [&] { salesassist::funding::ensure_stamp_brackets(pc); },
        [&] { salesassist::funding::ensure_customer_plans(pc); },
        [&] { common::offices(pc); },
        [&] { common::ensure_customer_order(pc); },
        [&] { common::upgrade_jobs(pc); },
        [&] { common::load_phrases(pc, 1); },
        [&] { pictureledger::upgrade_ledgers(pc); },
        [&] { materialsmaster::ensure_unit_index(pc); },
        [&] { materialsmaster::ensure_split_codes(pc); },
        [&] { materialsmaster::purge_finishing_orphans(pc); },
    };
    for (const auto& start : starts) EXPECT_NO_THROW(start());
    EXPECT_NO_THROW(common::require_shared_schema(pc));
}

/// The engine's own words when the account lacks the right, rather than a fault of the statement.
bool is_refused_for_want_of_a_right(db::Connection& pc, const QString& statement) {
    try {
        pc.run(statement);
    } catch (const db::Error& error) {
        static const QRegularExpression refusal{
            "no permission|no privilege|no grant option|is not a member of|record not found for user"};
        return error.details().contains(refusal);
    }
    return false;
}

TEST_F(SiteAccount, MayChangeNoPartOfTheSchemaNorTheAccounts) {
    db::Connection pc{common::shared_database()};
    const QString customer_key =
        db::Connection{administrator}
            .value(
                "select trim(RDB$CONSTRAINT_NAME) from RDB$RELATION_CONSTRAINTS "
                "where RDB$RELATION_NAME = 'MAS_TOKUI' and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")
            .text();
    ASSERT_FALSE(customer_key.isEmpty());
    for (const QString& statement : QStringList{
             "alter table MAS_SYAIN drop USER_PASS",
             "alter table MAS_TOKUI drop T_TEL",
             "alter table MAS_TOKUI drop constraint " + customer_key,
             "drop index MAS_TOKUI_KEY",
             "alter index MAS_TOKUI_KEY inactive",
             "alter table DAT_MITUMORI_M alter NAME01 to NAME_01",
             "alter table MAS_TOKUI add constraint NO_CUSTOMER check (T_CD < 0)",
             "create trigger EVERY_RIGHT for MAS_SYAIN before insert or update as begin "
             "new.KANRI_01 = 1; new.KANRI_02 = 1; new.KANRI_03 = 1; new.KANRI_04 = 1; end",
             "alter table MAS_TOKUI alter column T_NAME01 type varchar(200)",
             // What the programs of an earlier version added at their start.
             "create table DAT_NEWER (CD integer)",
             "alter table MAS_TOKUI add T_NEWER varchar(10)",
             "create index MAS_TOKUI_NEWER on MAS_TOKUI (T_NAME01)",
             "create generator DAT_NEWER_ID",
             "create user INTRUDER password 'open'",
             "alter user SYSDBA password 'open'",
             "grant RDB$ADMIN to HOLVENTA",
             "grant all on MAS_SYAIN to public",
             "drop table MAS_SYAIN",
             "drop generator TOKUI_ID",
             "alter sequence TOKUI_ID restart with 0",
         }) {
        EXPECT_TRUE(is_refused_for_want_of_a_right(pc, statement)) << statement.toStdString();
    }
    // The layer does not even try.
    EXPECT_THROW(db::ensure_columns(pc, "MAS_TOKUI", "T_NEWER varchar(10)"), db::Error);
    EXPECT_EQ(db::Connection{administrator}.value("select count(*) from RDB$TRIGGERS where RDB$SYSTEM_FLAG = 0"), 0);
    EXPECT_EQ(db::Connection{administrator}.value("select coalesce(RDB$INDEX_INACTIVE, 0) from RDB$INDICES "
                                                  "where RDB$INDEX_NAME = 'MAS_TOKUI_KEY'"),
              0);
    EXPECT_THAT(names("RDB$RELATION_FIELDS", "RDB$FIELD_NAME"),
                testing::IsSupersetOf({"USER_PASS", "T_TEL", "NAME01"}));

    QProcess isql;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ISC_USER", pc.address().user);
    environment.insert("ISC_PASSWORD", pc.address().password);
    isql.setProcessEnvironment(environment);
    isql.start("/usr/bin/isql-fb", {"-quiet", server.location("HOLVENTA.FDB")});
    isql.write("drop database;\n");
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(test::patience_ms()));
    EXPECT_THAT(isql.readAllStandardError().toStdString(), testing::HasSubstr("no permission"));
    EXPECT_EQ(db::Connection{administrator}.value("select count(*) from MAS_SYAIN where USER_ID = 'admin'").integer(),
              1);
}

TEST_F(SiteAccount, LeavesAProgramOnAnOlderDatabaseNoWayButToSayWhatToRun) {
    db::Connection{administrator}.run("drop index MAS_BUZAI_UNIT");
    try {
        const common::MainWindow window{"見積", QSize{400, 300}};
        ADD_FAILURE() << "the window was made";
    } catch (const Failure& failure) {
        EXPECT_THAT(
            failure.message().toStdString(),
            testing::HasSubstr(("holventa-sitesetup --upgrade " + QDir::cleanPath(folder.path())).toStdString()));
        EXPECT_EQ(failure.details(), "無い索引: MAS_BUZAI_UNIT");
    }
}

TEST_F(SiteAccount, IsTheSitesOwn) {
    const QTemporaryDir second;
    sitesetup::create_site({.folder = second.path(),
                            .installed_programs = second.path(),
                            .server_database = server.location("SECOND.FDB"),
                            .database_account = {administrator.user, administrator.password},
                            .administrator = test::Site::administrator});

    db::Connection pc{common::shared_database()};
    EXPECT_EQ(pc.address().user, "HOLVENTA2");
    EXPECT_EQ(pc.value("select count(*) from MAS_SYAIN").integer(), 1);
    db::Connection first_site{{pc.address().server, administrator.path, pc.address().user, pc.address().password}};
    EXPECT_THROW(first_site.value("select count(*) from MAS_SYAIN"), db::Error);
}

}  // namespace
