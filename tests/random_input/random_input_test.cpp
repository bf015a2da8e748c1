#include <gmock/gmock.h>

#include "accountsmaster/accounts_window.h"
#include "customercare/screens/care_window.h"
#include "estimating/screens/estimating_window.h"
#include "launchmenu/menu_window.h"
#include "materialsmaster/screens/master_window.h"
#include "meetingmaster/meetings_window.h"
#include "monkey.h"
#include "obcustomers/screens/inspection_window.h"
#include "ordering/screens/ordering_window.h"
#include "pictureledger/screens/ledger_window.h"
#include "platform/report/recorder.h"
#include "platform/system/programs.h"
#include "salesassist/screens/sales_window.h"
#include "salesresults/results_window.h"
#include "schedule/screens/schedule_window.h"
#include "support/login.h"

namespace {

struct Program {
    const char* name;
    std::unique_ptr<ui::Window> (*make_window)();
};

void PrintTo(const Program& program, std::ostream* out) {
    *out << program.name;
}

template <typename Window>
std::unique_ptr<ui::Window> make() {
    return std::make_unique<Window>();
}

const Program programs[] = {
    {"accountsmaster", make<accountsmaster::AccountsWindow>}, {"customercare", make<customercare::CareWindow>},
    {"estimating", make<estimating::EstimatingWindow>},       {"launchmenu", make<launchmenu::MenuWindow>},
    {"materialsmaster", make<materialsmaster::MasterWindow>}, {"meetingmaster", make<meetingmaster::MeetingsWindow>},
    {"obcustomers", make<obcustomers::InspectionWindow>},     {"ordering", make<ordering::OrderingWindow>},
    {"pictureledger", make<pictureledger::LedgerWindow>},     {"salesassist", make<salesassist::SalesWindow>},
    {"salesresults", make<salesresults::ResultsWindow>},      {"schedule", make<schedule::ScheduleWindow>},
};

/// For a longer hunt, set HOLVENTA_SEED and HOLVENTA_STEPS.
int number_from(const char* variable, int usual) {
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : usual;
}

struct RandomInput : testing::TestWithParam<std::tuple<Program, test::Site::Contents>> {};

TEST_P(RandomInput, NeitherCrashesNorMeetsAFaultOfTheProgram) {
    const auto& [program, contents] = GetParam();
    test::Site site{contents};
    sys::StartRecorder started;
    report::Recorder printer;
    test::Monkey monkey{static_cast<unsigned>(number_from("HOLVENTA_SEED", 1))};

    for (int steps = number_from("HOLVENTA_STEPS", 400); steps > 0;) {
        test::log_in(site.shared());
        const int before = std::exchange(steps, monkey.work(*program.make_window(), steps));
        ASSERT_LT(steps, before) << "the program does not open";
    }
    for (const QString& message : QSet<QString>{monkey.messages().begin(), monkey.messages().end()}) {
        EXPECT_THAT(message.toStdString(),
                    testing::Not(testing::ContainsRegex("予期しない|Token unknown|(Column|Table) unknown")));
    }
}

std::string case_name(const testing::TestParamInfo<RandomInput::ParamType>& info) {
    const auto& [program, contents] = info.param;
    return program.name + std::string{contents == test::Site::Contents::empty ? "_empty" : "_sample"};
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, RandomInput,
                         testing::Combine(testing::ValuesIn(programs),
                                          testing::Values(test::Site::Contents::empty, test::Site::Contents::sample)),
                         case_name);

}  // namespace
