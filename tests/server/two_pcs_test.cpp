#include <QDir>
#include <QProcess>
#include <QThread>
#include <future>
#include <latch>

#include "customercare/screens/care_window.h"
#include "estimating/screens/estimating_window.h"
#include "estimating/store/registered_estimates.h"
#include "estimating/store/start_up.h"
#include "ordering/screens/ordering_window.h"
#include "salesassist/screens/desk.h"
#include "salesassist/screens/sales_window.h"
#include "sitesetup/site.h"
#include "support/desktop.h"
#include "support/login.h"
#include "support/office.h"
#include "support/private_server.h"

namespace {

using namespace ui::keys;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr int rounds = 5;
/// An estimate and a customer that both PCs have open.
constexpr int shared_estimate = 11;
constexpr int shared_customer = 2;
const char* const shared_job = "1007";

const char* const pc_variable = "HOLVENTA_PC";
const char* const meeting_variable = "HOLVENTA_MEETING";

/// The same test, run with `HOLVENTA_PC` set, is one PC: a process of its own in its own program folder, with its own
/// work databases and windows. Each such step waits for the other PC, so that both register at once.
class Pc {
public:
    Pc() : number_{qEnvironmentVariable(pc_variable)}, meeting_{qEnvironmentVariable(meeting_variable)} {}

    void register_customers() {
        user_.start<salesassist::SalesWindow>();
        meet("customers");
        for (int round = 1; round <= rounds; ++round) {
            user_.choose("PageControl1", "基本情報");
            user_.fill("E_T_NAME01", name("客", round));
            user_.expect_message("登録しました。");
            user_.press(F3);
            user_.expect_question("入力画面を初期化しますか？", test::Driver::Answer::yes);
            user_.press(F2);
        }
    }

    /// Both open one customer; the first registers it, and the second is told rather than overwrite it.
    void register_the_shared_customer() {
        auto& window = user_.start<salesassist::SalesWindow>();
        window.desk().open_customer(shared_customer);
        user_.choose("PageControl1", "基本情報");
        user_.fill("E_T_NAME01", name("共有", 1));
        meet("customer opened");
        if (number_ == "1") {
            user_.expect_message("登録しました。");
            user_.press(F3);
            meet("customer registered");
        } else {
            meet("customer registered");
            user_.expect_error("他のパソコンで変更されています");
            user_.press(F3);
            EXPECT_EQ(user_.text("E_T_NAME01"), name("共有", 1)) << "the work stays on screen";
        }
    }

    void register_estimates() {
        user_.start<estimating::EstimatingWindow>();
        meet("estimates");
        for (int round = 1; round <= rounds; ++round) {
            user_.fill("E_KOUJI_NAME", name("家", round));
            user_.expect_message("登録しました。");
            user_.press(Shift + F3);
        }
    }

    void register_contacts() {
        user_.start<customercare::CareWindow>();
        meet("contacts");
        for (int round = 1; round <= rounds; ++round) {
            user_.fill("E_KEY_1", "1\n");
            user_.fill("E_BIKOU_1", name("件", round));
            user_.expect_message("登録しました。");
            user_.press(F3);
            user_.expect_question("入力中の画面をしてよろしいですか？", test::Driver::Answer::yes);
            user_.press(F2);
        }
    }

    void register_orders(const QString& job) {
        auto& window = user_.start<ordering::OrderingWindow>();
        user_.fill("KOUJI_NO", job + '\n');
        window.desk().local.run("update DAT_JIKKOU_MEISAI set T_NAME03 = :NAME", {{"NAME", "PC" + number_}});
        meet("orders");
        user_.expect_message("登録しました。");
        user_.press(F3);
    }

    /// Both call up one job; the first registers its orders, and the second is told rather than overwrite them.
    void register_the_shared_job() {
        auto& window = user_.start<ordering::OrderingWindow>();
        user_.fill("KOUJI_NO", QString{shared_job} + '\n');
        window.desk().local.run("update DAT_JIKKOU_MEISAI set T_NAME03 = :NAME", {{"NAME", name("共有", 1)}});
        meet("job called up");
        if (number_ == "1") {
            user_.expect_message("登録しました。");
            user_.press(F3);
            meet("job registered");
        } else {
            meet("job registered");
            user_.expect_error("他のパソコンで登録されています");
            user_.press(F3);
        }
    }

    /// Registers the estimate that the other PC has open too, and leaves what it was told for the office to read.
    void register_the_shared_estimate() {
        user_.start<estimating::EstimatingWindow>();
        user_.fill("E_KOUJI_NAME", name("共有", 1));
        user_.expect_dialog("Form_kakunin", [&] {
            meet("conflict");
            user_.click("BitBtn1");  // 上書き登録
        });
        QString said;
        user_.expect_dialog("MASSAGE_FORM", [&] {
            said = user_.text("LABEL");
            user_.click("BitBtn1");
        });
        user_.press(F3);
        EXPECT_EQ(user_.text("E_KOUJI_NAME"), name("共有", 1)) << "the work stays on screen";
        QFile report{meeting_.filePath("conflict." + number_ + ".said")};
        ASSERT_TRUE(report.open(QFile::WriteOnly));
        report.write(said.toUtf8());
    }

private:
    QString name(const QString& what, int round) const { return QString{"PC%1 %2%3"}.arg(number_, what).arg(round); }

    void meet(const QString& step) {
        QFile{meeting_.filePath(step + '.' + number_)}.open(QFile::WriteOnly);
        const QString other = meeting_.filePath(step + '.' + (number_ == "1" ? "2" : "1"));
        ASSERT_TRUE(test::eventually([&] { return QFile::exists(other); })) << "the other PC did not come";
    }

    const QString number_;
    const QDir meeting_;
    test::Driver user_;
};

/// An office whose database is on a server, with two PCs: each has its program folder, made as a new user of the
/// office would make it, with "NET.TXT" naming the server.
struct ServerOffice {
    ServerOffice() {
        sitesetup::create_site({.folder = pc_folder(1),
                                .installed_programs = INSTALLED_PROGRAMS,
                                .server_database = server.location("HOLVENTA.FDB"),
                                .database_account = {address.user, address.password},
                                .administrator = test::Site::administrator,
                                .contents = sitesetup::Contents::sample});
        QDir{}.mkpath(pc_folder(2));
        QProcess copy;
        copy.start("cp", {"-a", program_folder(1), program_folder(2)});
        EXPECT_TRUE(copy.waitForFinished(test::patience_ms()) && copy.exitCode() == 0);
        QDir{office.path()}.mkdir("meeting");

        db::Connection shared{address};
        for (const int pc : {1, 2}) {
            enter(pc);
            test::log_in(shared);
            open_shared_estimate(shared);
        }
        enter(1);
        test::Driver user;
        user.expect_message("登録しました。");  // the default plan, which the first start of all registers
        user.start<salesassist::SalesWindow>();
    }
    ~ServerOffice() { QDir::setCurrent(previous_folder); }

    QString pc_folder(int pc) const { return office.filePath(QString{"pc%1"}.arg(pc)); }
    QString program_folder(int pc) const { return pc_folder(pc) + "/exe"; }
    QString meeting_place(const QString& file = {}) const { return office.filePath("meeting/" + file); }
    void enter(int pc) const { QDir::setCurrent(program_folder(pc)); }

    /// Each PC's estimating program shows the same estimate, as after recalling it.
    static void open_shared_estimate(db::Connection& shared) {
        common::LocalDatabase local{"..\\LOCAL\\HOLVENTA_M.fdb"};
        estimating::prepare_tables(shared, local);
        const auto stored = estimating::find_estimate(shared, shared_estimate);
        ASSERT_TRUE(stored && !stored->is_locked);
        estimating::recall_estimate(shared, local, shared_estimate, stored->cover);
    }

    /// Both PCs at once, each as the same test in a process of its own.
    void run_both_pcs() {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        std::vector<std::unique_ptr<QProcess>> pcs;
        for (const int pc : {1, 2}) {
            auto& process = *pcs.emplace_back(std::make_unique<QProcess>());
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(pc_variable, QString::number(pc));
            environment.insert(meeting_variable, meeting_place());
            process.setProcessEnvironment(environment);
            process.setWorkingDirectory(program_folder(pc));
            process.setProcessChannelMode(QProcess::ForwardedChannels);
            process.start(QCoreApplication::applicationFilePath(),
                          {QString{"--gtest_filter=%1.%2"}.arg(test.test_suite_name(), test.name())});
        }
        for (const auto& pc : pcs) {
            EXPECT_TRUE(pc->waitForFinished(240'000));
            EXPECT_EQ(pc->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(pc->exitCode(), 0) << "a PC found a fault";
        }
    }

    QStringList rows(const QString& sql) {
        db::Connection fresh{address};
        return test::rows_as_text(fresh, sql);
    }
    QString said_by(int pc) const {
        QFile report{meeting_place(QString{"conflict.%1.said"}.arg(pc))};
        return report.open(QFile::ReadOnly) ? QString::fromUtf8(report.readAll()) : "nothing";
    }

    const QString previous_folder = QDir::currentPath();
    const QTemporaryDir office;
    test::PrivateServer server;
    const db::Address address = server.address("HOLVENTA.FDB");
};

TEST(TwoPcs, RegisterAtOnceWithoutLosingOrSharingANumber) {
    if (qEnvironmentVariableIsSet(pc_variable)) {
        Pc pc;
        pc.register_customers();
        pc.register_the_shared_customer();
        pc.register_the_shared_estimate();
        pc.register_estimates();
        pc.register_contacts();
        pc.register_orders(qEnvironmentVariable(pc_variable) == "1" ? "1008" : "1009");
        pc.register_the_shared_job();
        return;
    }
    ServerOffice office;
    office.run_both_pcs();
    const auto rows = [&](const QString& sql) { return office.rows(sql); };

    const auto registered = [&](const QString& table, const QString& number, const QString& name, const QString& word) {
        return rows(QString{"select count(*), count(distinct %1) from %2 where %3 like 'PC_ %4%'"}.arg(number, table,
                                                                                                       name, word));
    };
    const QString all_distinct = QString{"%1|%1"}.arg(2 * rounds);
    EXPECT_THAT(registered("MAS_TOKUI", "T_CD", "T_NAME01", "客"), ElementsAre(all_distinct));
    EXPECT_THAT(registered("DAT_MITUMORI_H", "M_NO", "NAME02", "家"), ElementsAre(all_distinct));
    EXPECT_THAT(registered("DAT_OB_U", "T_NO", "BIKOU1", "件"), ElementsAre(all_distinct));
    EXPECT_THAT(rows("select count(*) from DAT_SOVAN_S where T_CD2 in (select T_CD from MAS_TOKUI where T_NAME01 "
                     "like 'PC_ 客%')"),
                ElementsAre(QString::number(2 * rounds)))
        << "each customer has its plan";
    EXPECT_THAT(rows("select K_NO, T_NAME03, count(*) from DAT_JIKKOU_MEISAI where K_NO in ('1008', '1009') "
                     "group by 1, 2"),
                ElementsAre("1008|PC1|43", "1009|PC2|43"));

    EXPECT_THAT(rows("select T_NAME01 from MAS_TOKUI where T_CD = 2"), ElementsAre("PC1 共有1"));
    EXPECT_THAT(rows("select distinct T_NAME03 from DAT_JIKKOU_MEISAI where K_NO = '1007'"), ElementsAre("PC1 共有1"));

    // One of the two registrations of the shared estimate goes through; the other PC is told, and overwrites nothing.
    const QStringList said{office.said_by(1), office.said_by(2)};
    EXPECT_EQ(said.count("登録しました。"), 1) << said.join(" / ").toStdString();
    const QString refusal = said.at(said.indexOf("登録しました。") == 0 ? 1 : 0);
    EXPECT_TRUE(refusal.contains("ロックを解除") || refusal.contains("他の利用者")) << refusal.toStdString();
    const int winner = said.at(0) == "登録しました。" ? 1 : 2;
    EXPECT_THAT(
        rows("select h.NAME02, h.KU_ROCK, count(*) from DAT_MITUMORI_H h join DAT_MITUMORI_M m on m.M_NO = h.M_NO "
             "where h.M_NO = 11 and m.E_DATE04 is null group by 1, 2"),
        ElementsAre(QString{"PC%1 共有1|1|65"}.arg(winner)));
}

/// One PC at its real programs, on a display of its own.
struct PcAtItsDesk {
    void register_customers() {
        desktop.start_in(folder, "salesassist");
        for (int round = 1; round <= rounds; ++round) {
            desktop.work_in("^営業支援システム");
            desktop.type(QString{"PC%1 C%2"}.arg(number).arg(round));
            desktop.press({"F3"});
            answer({"Return"});
            desktop.press({"F2"});
            answer({"y"});  // 入力画面を初期化しますか？
        }
        close("^営業支援システム", {"F12"});
        answer({"y"});
    }

    void register_estimates() {
        desktop.start_in(folder, "estimating");
        for (int round = 1; round <= rounds; ++round) {
            desktop.work_in("^積算システム");
            desktop.press({"shift+F3"});  // 別工登録
            answer({"Return"});
        }
        close("^積算システム", {"F12"});
    }

    void answer(const QStringList& keys) {
        desktop.work_in("^確認$");
        desktop.press(keys);
        desktop.wait_until_closed("^確認$");
    }
    void close(const QString& title, const QStringList& keys) {
        desktop.work_in(title);
        desktop.press(keys);
    }

    int number;
    QString folder;
    test::Desktop desktop;
};

TEST(TwoPcs, TheRealProgramsRegisterAtOnce) {
    ServerOffice office;
    const auto highest_estimate = office.rows("select max(M_NO) from DAT_MITUMORI_H").value(0);
    std::vector<std::unique_ptr<PcAtItsDesk>> pcs;
    for (const int pc : {1, 2}) pcs.push_back(std::make_unique<PcAtItsDesk>(pc, office.program_folder(pc)));

    std::latch both_at_their_desks{2};
    std::vector<std::future<void>> work;
    for (const auto& pc : pcs) {
        work.push_back(std::async(std::launch::async, [&, pc = pc.get()] {
            both_at_their_desks.arrive_and_wait();
            pc->register_customers();
            pc->register_estimates();
        }));
    }
    for (auto& done : work) EXPECT_NO_THROW(done.get());

    EXPECT_THAT(office.rows("select count(*), count(distinct T_CD) from MAS_TOKUI where T_NAME01 like 'PC_ C%'"),
                ElementsAre(QString{"%1|%1"}.arg(2 * rounds)));
    EXPECT_THAT(office.rows("select count(distinct M_NO), count(*) from DAT_MITUMORI_M where E_DATE04 is null and "
                            "M_NO > " +
                            highest_estimate),
                ElementsAre(QString{"%1|%2"}.arg(2 * rounds).arg(2 * rounds * 65)));
}

}  // namespace
