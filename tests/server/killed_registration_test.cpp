#include <QProcess>
#include <iostream>

#include "estimating/estimator.h"
#include "estimating/store/registered_estimates.h"
#include "estimating/store/start_up.h"
#include "platform/db/schema.h"
#include "support/desktop.h"
#include "support/login.h"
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
QStringList validation_errors(const QString& database) {
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start("gfix", {"-v", "-full", "-user", "SYSDBA", database});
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

/// The estimating program is killed half way through registering an estimate of thousands of lines over the one it
/// was recalled from. The moment comes from a trigger: at the 2,500th line it marks a table in a transaction of its
/// own, then spins until the process dies.
struct KilledRegistration : testing::Test {
    KilledRegistration() {
        test::log_in(site.shared());
        db::run_script(site.shared(), R"(
            create table HALFWAY_MARK (N integer);
            create sequence HALFWAY_COUNT;)");
        site.shared().run(R"(
            create trigger HALFWAY for DAT_MITUMORI_M after insert as
            begin
                if (gen_id(HALFWAY_COUNT, 1) = 2500) then
                begin
                    in autonomous transaction do insert into HALFWAY_MARK values (1);
                    while (true) do begin end
                end
            end)");

        common::LocalDatabase local{work_database};
        estimating::prepare_tables(site.shared(), local);
        estimating::Cover cover = estimating::find_estimate(site.shared(), recalled)->cover;
        estimating::recall_estimate(site.shared(), local, recalled, cover);
        estimating::replace_lines(local, large_estimate());
        cover.job = "大きな家";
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
        desktop.press({"F3"});
        desktop.work_in("^登録確認$");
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
        ASSERT_TRUE(estimating.waitForFinished());
    }
    site.shared().run("drop trigger HALFWAY");
    EXPECT_EQ(registered(site.shared()), before) << "wholly old";

    site.close_shared();
    for (const QString database : {"/HOLVENTA.FDB", "/LOCAL/HOLVENTA_M.fdb"}) {
        EXPECT_THAT(validation_errors(site.folder() + database), IsEmpty()) << database.toStdString();
    }

    QProcess& estimating = desktop.start("estimating");
    start_registering();
    desktop.work_in("^確認$");
    desktop.press({"Return"});
    desktop.wait_until_closed("^確認$");
    db::Connection shared{{.path = site.folder() + "/HOLVENTA.FDB"}};
    EXPECT_THAT(registered(shared), ElementsAre("大きな家|5285|65")) << "wholly new";

    desktop.work_in("^積算システム");
    desktop.press({"F12"});
    ASSERT_TRUE(estimating.waitForFinished());
    EXPECT_EQ(estimating.exitCode(), 0);
}

}  // namespace
