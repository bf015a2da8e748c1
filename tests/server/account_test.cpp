#include <gmock/gmock.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "common/store/databases.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/system/settings.h"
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

    // What a newer program adds to the database at its start.
    EXPECT_TRUE(db::ensure_table(pc, "DAT_NEWER", "CD integer not null, NAME varchar(10), primary key (CD)"));
    EXPECT_TRUE(db::ensure_columns(pc, "MAS_TOKUI", "T_NEWER varchar(10)"));
    EXPECT_TRUE(db::ensure_columns(pc, "MAS_TOKUI", "T_NEWER varchar(20)"));
    EXPECT_TRUE(db::ensure_index(pc, "MAS_TOKUI_NEWER", "MAS_TOKUI", "T_NEWER"));
    EXPECT_TRUE(db::ensure_generator(pc, "DAT_NEWER_ID"));
    EXPECT_EQ(pc.run("insert into DAT_NEWER (CD, NAME) values (gen_id(DAT_NEWER_ID, 1), 'a')"), 1);
    EXPECT_EQ(pc.run("update MAS_TOKUI set T_NEWER = 'b'"), pc.value("select count(*) from MAS_TOKUI").integer());
}

TEST_F(SiteAccount, CannotChangeAccountsOrRemoveWhatItDidNotMake) {
    db::Connection pc{common::shared_database()};
    for (const QString statement : {
             "create user INTRUDER password 'open'",
             "alter user SYSDBA password 'open'",
             "grant RDB$ADMIN to HOLVENTA",
             "grant all on MAS_SYAIN to public",
             "drop table MAS_SYAIN",
             "drop generator TOKUI_ID",
             "alter sequence TOKUI_ID restart with 0",
         }) {
        EXPECT_THROW(pc.run(statement), db::Error) << statement.toStdString();
    }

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
