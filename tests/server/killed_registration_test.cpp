#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <iostream>
#include <random>

#include "estimating/estimator.h"
#include "estimating/store/registered_estimates.h"
#include "estimating/store/start_up.h"
#include "platform/db/schema.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "sitesetup/site.h"
#include "support/damaged_file.h"
#include "support/desktop.h"
#include "support/login.h"
#include "support/private_server.h"
#include "support/site.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int recalled = 11;
const QString work_database = "..\\LOCAL\\HOLVENTA_M.fdb";

/// 20 summary lines, each with 10 breakdowns of 25 details: 5,220 lines.
estimating::Lines large_estimate() {
    estimating::Lines lines;
    for (int summary = 1; summary <= 20; ++summary) {
        lines.push_back(estimating::parent(summary, 0, "木工事", 0));
        for (int breakdown = 1; breakdown <= 10; ++breakdown) {
            lines.push_back(estimating::parent(summary, breakdown, "構造材", 0));
            for (int detail = 1; detail <= 25; ++detail) {
                lines.push_back(estimating::priced(summary, breakdown, detail, "構造用合板", 1650, detail));
            }
        }
    }
    return lines;
}

/// The errors that the engine's full validation finds in the file, as it counts them. It says nothing when all is well,
/// and counts warnings apart: a process that dies while writing may leave a page that is allocated but not yet used,
/// which the validation reports as an orphan and frees.
QStringList validation_errors(const QString& database, const QStringList& account = {"-user", "SYSDBA"}) {
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start("gfix", QStringList{"-v", "-full"} + account + QStringList{database});
    if (!gfix.waitForFinished(120'000)) return {"gfix did not finish"};
    const QString said = QString::fromUtf8(gfix.readAll());
    if (gfix.exitCode() != 0) return {QString{"exit code %1: %2"}.arg(gfix.exitCode()).arg(said)};
    QStringList errors;
    for (const QString& line : said.split('\n', Qt::SkipEmptyParts)) {
        if (!line.contains("Summary of validation errors") && !line.contains("warnings")) errors << line.trimmed();
    }
    if (!said.trimmed().isEmpty()) std::cout << database.toStdString() << ": " << said.toStdString() << '\n';
    return errors;
}

/// Closes the test's own connection, so that the engine's validation can look at the files of the site.
void expect_sound(test::Site& site, const QStringList& databases) {
    site.close_shared();
    for (const QString& database : databases) {
        EXPECT_THAT(validation_errors(site.folder() + database), IsEmpty()) << database.toStdString();
    }
}

/// At the `nth` `event` of a line of DAT_MITUMORI_M a trigger marks HALFWAY_MARK in a transaction of its own, then
/// spins until the process that caused it dies.
void stop_halfway(db::Connection& shared, const QString& event, int nth) {
    db::run_script(shared, R"(
        create table HALFWAY_MARK (N integer);
        create sequence HALFWAY_COUNT;)");
    shared.run(QString{R"(
        create trigger HALFWAY for DAT_MITUMORI_M after %1 as
        begin
            if (gen_id(HALFWAY_COUNT, 1) = %2) then
            begin
                in autonomous transaction do insert into HALFWAY_MARK values (1);
                while (true) do begin end
            end
        end)"}
                   .arg(event)
                   .arg(nth));
}

/// The estimating program is killed half way through registering an estimate of thousands of lines over the one it
/// was recalled from, at its 2,500th line.
struct KilledRegistration : testing::Test {
    KilledRegistration() {
        test::log_in(site.shared());
        stop_halfway(site.shared(), "insert", 2500);

        common::LocalDatabase local{work_database};
        estimating::prepare_tables(site.shared(), local);
        estimating::Cover cover = estimating::find_estimate(site.shared(), recalled)->cover;
        estimating::recall_estimate(site.shared(), local, recalled, cover);
        estimating::replace_lines(local, large_estimate());
        cover.job = "大きな家";
        cover.terms.discount = 0;  // the recalled one was given on other lines, and registering would refuse it now
        estimating::save_cover(local, cover);
    }

    QStringList registered(db::Connection& shared) {
        return test::rows_as_text(shared,
                                  "select h.NAME02, count(m.M_NO), count(m.E_DATE04) from DAT_MITUMORI_H h "
                                  "join DAT_MITUMORI_M m on m.M_NO = h.M_NO where h.M_NO = :M_NO group by 1",
                                  {{"M_NO", recalled}});
    }

    void start_registering() {
        desktop.work_in("^積算システム");
        desktop.open_with("F3", "^登録確認$");
        desktop.press({"alt+u"});  // 上書き登録
    }

    test::Site site{test::Site::Contents::sample};
    test::Desktop desktop;
};

TEST_F(KilledRegistration, LeavesASoundDatabaseAndTheNextStartRegistersTheSameEstimate) {
    const QStringList before = registered(site.shared());
    ASSERT_THAT(before, ElementsAre("田中様邸　新築工事|65|0"));
    {
        QProcess& estimating = desktop.start("estimating");
        start_registering();
        ASSERT_TRUE(test::eventually([&] {
            return site.shared().value("select count(*) from HALFWAY_MARK").integer();
        })) << "the registration never reached its 2,500th line";
        estimating.kill();
        ASSERT_TRUE(estimating.waitForFinished(test::patience_ms()));
    }
    site.shared().run("drop trigger HALFWAY");
    EXPECT_EQ(registered(site.shared()), before) << "wholly old";

    expect_sound(site, {"/HOLVENTA.FDB", "/LOCAL/HOLVENTA_M.fdb"});

    QProcess& estimating = desktop.start("estimating");
    start_registering();
    desktop.work_in("^確認$");
    desktop.press({"Return"});
    desktop.wait_until_closed("^確認$");
    db::Connection shared{{.path = site.folder() + "/HOLVENTA.FDB"}};
    EXPECT_THAT(registered(shared), ElementsAre("大きな家|5285|65")) << "wholly new";

    desktop.work_in("^積算システム");
    desktop.press({"F12"});
    ASSERT_TRUE(estimating.waitForFinished(test::patience_ms()));
    EXPECT_EQ(estimating.exitCode(), 0);
}

/// Where the estimating program is killed: the shared database, as the test reaches it and as gfix names it, and the
/// folder of the work databases.
struct KilledSite {
    std::function<std::unique_ptr<db::Connection>()> connect;
    QString validated;  ///< The shared database for gfix.
    QStringList gfix_account{"-user", "SYSDBA"};
    QString local_folder;
};

/// The estimating program of the current program folder is killed at random points of registering a large estimate,
/// and started again each time. Whatever the point, the next start leaves every database sound, with the estimate on
/// screen, and the registered estimate is wholly the old one or wholly the new one.
void kill_at_random_points(const KilledSite& site) {
    {
        const auto shared = site.connect();
        test::log_in(*shared);
        common::LocalDatabase local{work_database};
        estimating::prepare_tables(*shared, local);
        estimating::Cover cover = estimating::find_estimate(*shared, recalled)->cover;
        estimating::recall_estimate(*shared, local, recalled, cover);
        estimating::replace_lines(local, large_estimate());
        cover.terms.discount = 0;
        estimating::save_cover(local, cover);
    }
    const qint64 work_lines = common::LocalDatabase{work_database}.value("select count(*) from M_2W").integer();
    const auto lines_registered = [&] {
        return site.connect()
            ->value("select count(*) from DAT_MITUMORI_M where M_NO = :M_NO", {{"M_NO", recalled}})
            .integer();
    };
    test::Desktop desktop;
    const auto start_registering = [&]() -> QProcess& {
        QProcess& estimating = desktop.start("estimating");
        desktop.work_in("^積算システム");
        desktop.press({"F3"});
        desktop.work_in("^登録確認$");
        desktop.press({"alt+u"});  // 上書き登録
        return estimating;
    };
    // The points are spread over the time that a whole registration takes here, and a little past it.
    QElapsedTimer timer;
    QProcess& measured = start_registering();
    timer.start();
    desktop.work_in("^確認$");
    const int registering_ms = static_cast<int>(timer.elapsed());
    desktop.press({"Return"});
    desktop.work_in("^積算システム");
    desktop.press({"F12"});
    ASSERT_TRUE(measured.waitForFinished(test::patience_ms()));

    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> point_ms{0, registering_ms * 6 / 5};
    for (int round = 1; round <= 20; ++round) {
        const int killed_after = point_ms(random);
        SCOPED_TRACE(QString{"round %1, killed %2 ms after the registration began, of %3"}
                         .arg(round)
                         .arg(killed_after)
                         .arg(registering_ms)
                         .toStdString());
        QProcess& killed = start_registering();
        QThread::msleep(killed_after);
        killed.kill();
        ASSERT_TRUE(killed.waitForFinished(test::patience_ms()));
        // Now and then as the worst a kill can do to the work tables: their indices lost whole.
        if (round % 4 == 0) {
            ASSERT_GT(test::blank_index_pages(site.local_folder + "/HOLVENTA_M.fdb", "M_2W"), 0);
        }

        QProcess& next = desktop.start("estimating");
        desktop.work_in("^積算システム");
        desktop.press({"F12"});
        ASSERT_TRUE(next.waitForFinished(test::patience_ms()));
        EXPECT_EQ(next.exitCode(), 0);

        EXPECT_THAT(lines_registered(), testing::AnyOf(65, 5285)) << "wholly old or wholly new";
        EXPECT_THAT(validation_errors(site.validated, site.gfix_account), IsEmpty()) << "the shared database";
        for (const QString& name : QDir{site.local_folder}.entryList({"*.fdb", "*.FDB"}, QDir::Files)) {
            EXPECT_THAT(validation_errors(site.local_folder + "/" + name), IsEmpty()) << name.toStdString();
        }
        common::LocalDatabase local{work_database};
        EXPECT_EQ(local.value("select count(*) from M_2W").integer(), work_lines) << "the estimate on screen is kept";
    }
}

TEST(KilledRegistrations, LeaveEveryDatabaseSoundAfterTheNextStart) {
    test::Site site{test::Site::Contents::sample};
    site.close_shared();
    const QString shared_database = site.folder() + "/HOLVENTA.FDB";
    kill_at_random_points(
        {.connect = [&] { return std::make_unique<db::Connection>(db::Address{.path = shared_database}); },
         .validated = shared_database,
         .local_folder = site.folder() + "/LOCAL"});
}

/// The same on a site whose shared database is on a server.
TEST(KilledRegistrations, LeaveEveryDatabaseSoundAfterTheNextStartOnAServerSite) {
    const QString previous_folder = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous_folder); });
    const QTemporaryDir office;
    test::PrivateServer server;
    const db::Address address = server.address("HOLVENTA.FDB");
    sitesetup::create_site({.folder = office.path(),
                            .installed_programs = INSTALLED_PROGRAMS,
                            .server_database = server.location("HOLVENTA.FDB"),
                            .database_account = {address.user, address.password},
                            .administrator = test::Site::administrator,
                            .contents = sitesetup::Contents::sample});
    QDir::setCurrent(office.path() + "/exe");
    sys::make_folder_path("..\\LOCAL");
    kill_at_random_points({.connect = [&] { return std::make_unique<db::Connection>(address); },
                           .validated = server.location("HOLVENTA.FDB"),
                           .gfix_account = {"-user", address.user, "-password", address.password},
                           .local_folder = office.path() + "/LOCAL"});
}

/// The materials master is killed while a registration of the major categories renumbers the past lines, which its
/// notice asks the user not to do, at the first past line that it moves.
struct KilledRenumbering : testing::Test {
    KilledRenumbering() {
        test::log_in(site.shared());
        stop_halfway(site.shared(), "update", 1);
    }

    /// Everything that the registration changes, as a whole.
    static QStringList stored(db::Connection& shared) {
        QStringList all;
        for (const QString sql : {"select BL_KUBUN, NAME01 from MAS_KOUSYU_01 order by 1",
                                  "select BL_KUBUN, BM_KUBUN, count(*) from MAS_KOUSYU_02 group by 1, 2",
                                  "select BL_KUBUN, BM_KUBUN, count(*) from MAS_BUZAI group by 1, 2",
                                  "select BL_KUBUN, BM_KUBUN, count(*) from DAT_MITUMORI_M group by 1, 2",
                                  "select L_KUBUN, M_KUBUN, count(*) from DAT_JIKKOU_MEISAI group by 1, 2"}) {
            all += test::rows_as_text(shared, sql);
        }
        return all;
    }

    /// Removes the first major category and registers the rest, answering yes to every question, until `done`.
    void register_without_the_first(const std::function<bool()>& done) {
        desktop.work_in("^部材マスター登録");
        desktop.open_with("shift+F4", "^確認$");
        desktop.press({"alt+y"});  // 行削除
        desktop.wait_until_closed("^確認$");
        desktop.work_in("^部材マスター登録");
        desktop.press({"F3"});
        ASSERT_TRUE(test::eventually([&] {
            if (desktop.work_in_if_shown("^確認$")) {
                desktop.press({"alt+y"});  // 過去の明細も変換する、登録する
                test::eventually([&] { return !desktop.shows("^確認$") || done(); }, 5'000);
            }
            return done();
        }));
    }

    test::Site site{test::Site::Contents::sample};
    test::Desktop desktop;
};

TEST_F(KilledRenumbering, LeavesEveryCodeAsItWasAndTheNextStartRenumbersWhole) {
    const QStringList before = stored(site.shared());
    const int majors = site.shared().value("select count(*) from MAS_KOUSYU_01").integer();
    {
        QProcess& materialsmaster = desktop.start("materialsmaster");
        register_without_the_first(
            [&] { return site.shared().value("select count(*) from HALFWAY_MARK").integer() > 0; });
        materialsmaster.kill();
        ASSERT_TRUE(materialsmaster.waitForFinished(test::patience_ms()));
    }
    site.shared().run("drop trigger HALFWAY");
    EXPECT_EQ(stored(site.shared()), before) << "wholly old";

    expect_sound(site, {"/HOLVENTA.FDB", "/LOCAL/matwork.fdb"});

    QProcess& materialsmaster = desktop.start("materialsmaster");
    db::Connection shared{{.path = site.folder() + "/HOLVENTA.FDB"}};
    register_without_the_first(
        [&] { return shared.value("select count(*) from MAS_KOUSYU_01").integer() == majors - 1; });
    // The rows are committed before the registration reads them again to leave no old versions behind: its end
    // comes only after that.
    desktop.work_in("^確認$");
    desktop.dismiss("^確認$");  // 登録しました。
    const QStringList after = stored(shared);
    EXPECT_NE(after, before);
    EXPECT_EQ(after.first(), before.at(1).section('|', 1).prepend("1|")) << "wholly new";

    desktop.work_in("^部材マスター登録");
    desktop.press({"F12"});
    ASSERT_TRUE(test::eventually([&] {
        if (desktop.work_in_if_shown("^確認$")) desktop.press({"alt+y"});  // 終了しますか？
        return materialsmaster.waitForFinished(100);
    }));
    EXPECT_EQ(materialsmaster.exitCode(), 0);
}

}  // namespace
