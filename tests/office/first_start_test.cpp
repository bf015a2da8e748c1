#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <set>

#include "accountsmaster/accounts_window.h"
#include "common/screens/program.h"
#include "customercare/screens/care_window.h"
#include "estimating/screens/estimating_window.h"
#include "materialsmaster/screens/master_window.h"
#include "meetingmaster/meetings_window.h"
#include "obcustomers/screens/inspection_window.h"
#include "ordering/screens/ordering_window.h"
#include "pictureledger/screens/ledger_window.h"
#include "salesassist/screens/sales_window.h"
#include "salesresults/results_window.h"
#include "schedule/screens/schedule_window.h"
#include "support/desktop.h"
#include "support/office.h"
#include "support/site.h"

namespace {

using test::eventually;

// The first start of the schedule on a PC makes its work database as it loads. Held as the new file is put in place,
// the program has its window painted on the display already, under the bar that says what is made; the engine's writes
// to the file, each held a moment, make the bar's steps slow enough to be seen one by one.
TEST(FirstStart, TheWindowIsOnTheDisplayBeforeItsWorkDatabaseIsMadeUnderACountingBar) {
    test::Office office{test::Office::Contents::sample};
    test::Desktop desktop;
    const QImage empty = desktop.picture();
    const QString made = QDir{"../LOCAL"}.absoluteFilePath("schedwork.fdb");
    QProcess& tracer = desktop.start(
        "/usr/bin/strace", {"-f", "-qq", "-o", "/dev/null", "-P", made, "-P", made + ".new", "-e",
                            "trace=pwrite64,rename,renameat2", "-e", "inject=pwrite64:delay_enter=3000", "-e",
                            "inject=rename,renameat2:delay_enter=4000000", QFileInfo{"schedule"}.absoluteFilePath()});
    // The file is put in place by rename, or by renameat2 where the C library makes that of it.
    constexpr int rename = 82, renameat2 = 316;
    ASSERT_TRUE(eventually([&] {
        return test::held_in_call(tracer.processId(), rename) || test::held_in_call(tracer.processId(), renameat2);
    })) << "the work database was not made";
    EXPECT_FALSE(QFileInfo::exists(made));
    ASSERT_TRUE(desktop.shows("^起動$"));
    desktop.look_at("^工事工程管理");
    const QRect window = desktop.window_area();
    const QImage during = desktop.picture();
    desktop.keep_picture("making");

    // The bar starts empty; what of it has changed since then is how far it has gone.
    desktop.look_at("^起動$");
    const QRect bar_window = desktop.window_area();
    std::set<double> steps;
    while (desktop.shows("^起動$")) steps.insert(test::changed_share(during, desktop.picture(), bar_window));
    EXPECT_GE(steps.size(), 4u) << "the bar did not move step by step";

    desktop.work_in("^工事工程管理");
    const QImage loaded = desktop.picture();
    // The function keys are painted from the start, and they are the same once the window has loaded.
    const QRect keys{window.topLeft(), QSize{window.width(), 60}};
    EXPECT_GT(test::changed_share(empty, during, keys), 0.5) << "the window was not painted";
    EXPECT_LT(test::changed_share(during, loaded, keys), 0.05);

    // Killed in the database engine, a program could leave it locked for every other: it ends as a user ends it.
    desktop.press({"F12"});
    desktop.work_in("^確認$");
    desktop.dismiss("^確認$", "y");
    EXPECT_TRUE(tracer.waitForFinished(test::patience_ms()));
}

// The sales program's first start on a new site registers the default funding plan as it loads, and says so once
// the window has loaded. What the user typed while it loaded goes to the window, and leaves the message standing.
TEST(FirstStart, TheRegisteredDefaultPlanIsToldOverTheLoadedWindowAndNotAnsweredByKeysTypedAhead) {
    test::Site site;
    test::Desktop desktop;
    const QString made = QDir{}.absoluteFilePath("SOVAN.fdb");
    QProcess& tracer = desktop.start(
        "/usr/bin/strace", {"-f", "-qq", "-o", "/dev/null", "-P", made, "-e", "trace=pwrite64", "-e",
                            "inject=pwrite64:delay_enter=20000", QFileInfo{"salesassist"}.absoluteFilePath()});
    desktop.work_in("^ログイン$");
    desktop.type(test::Site::administrator.id + '\n' + test::Site::administrator.password + '\n');
    desktop.press({"Return", "Return"});

    desktop.look_at("^確認$");
    EXPECT_FALSE(desktop.shows("^起動$"));
    EXPECT_TRUE(desktop.shows("^営業支援システム"));
    QThread::msleep(500);
    EXPECT_TRUE(desktop.shows("^確認$")) << "a key typed ahead answered the message";
    desktop.dismiss("^確認$");

    desktop.work_in("^営業支援システム");
    desktop.press({"F12"});
    desktop.work_in("^確認$");
    desktop.dismiss("^確認$", "y");
    EXPECT_TRUE(tracer.waitForFinished(test::patience_ms()));
}

// Every program with a main window that makes work databases gives the steps of its first start on a PC, which its bar
// counts to; one that makes none gives none. A work table added without its step, or a step left after its table, shows
// here.
struct Program {
    const char* name;
    std::unique_ptr<common::MainWindow> (*make_window)();
    int first_start_steps;
};

void PrintTo(const Program& program, std::ostream* out) {
    *out << program.name;
}

template <typename Window>
constexpr Program program(const char* name) {
    return {name, []() -> std::unique_ptr<common::MainWindow> { return std::make_unique<Window>(); },
            common::first_start_steps_of<Window>};
}

const Program programs[] = {
    program<accountsmaster::AccountsWindow>("accountsmaster"),
    program<customercare::CareWindow>("customercare"),
    program<estimating::EstimatingWindow>("estimating"),
    program<materialsmaster::MasterWindow>("materialsmaster"),
    program<meetingmaster::MeetingsWindow>("meetingmaster"),
    program<obcustomers::InspectionWindow>("obcustomers"),
    program<ordering::OrderingWindow>("ordering"),
    program<pictureledger::LedgerWindow>("pictureledger"),
    program<salesassist::SalesWindow>("salesassist"),
    program<salesresults::ResultsWindow>("salesresults"),
    program<schedule::ScheduleWindow>("schedule"),
};

struct FirstStartOf : testing::TestWithParam<Program> {};

TEST_P(FirstStartOf, CountsTheWorkFilesAndDefinitionsThatItMakes) {
    QStringList heard;
    test::Office office;
    ASSERT_TRUE(QDir{"../LOCAL"}.isEmpty(QDir::Files));
    // Its first start on a new site registers the company's funding plan, and says so.
    if (QString{GetParam().name} == "salesassist") office.expect_message("登録しました。");
    std::unique_ptr<common::MainWindow> window = GetParam().make_window();
    window->making().listen([&](const QString& file, const QString& definition) { heard << file + ' ' + definition; });
    office.start(std::move(window));
    EXPECT_EQ(heard.size(), GetParam().first_start_steps) << heard.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, FirstStartOf, testing::ValuesIn(programs),
                         [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
