#include "support/desktop.h"
#include "support/office.h"

namespace {

/// How a program ends with nothing changed: by the window's close box, then by its exit key F12.
struct Closing {
    const char* program;
    const char* title;
    bool close_box_asks;
    bool exit_key_asks;
};

void PrintTo(const Closing& closing, std::ostream* out) {
    *out << closing.program;
}

class ClosingTest : public testing::TestWithParam<Closing> {};

// 「終了しますか？」 is asked where the program asks it, and No keeps the program open; where it does not, the program
// ends at once.
TEST_P(ClosingTest, WithNothingChangedAsksWhereTheProgramAsks) {
    const Closing& closing = GetParam();
    test::Office office{test::Office::Contents::sample};
    test::Desktop desktop;
    QProcess& program = desktop.start(closing.program);
    if (QString{closing.program} == "salesassist") {
        desktop.work_in("^確認$");  // The first start registers the default plan.
        desktop.dismiss("^確認$");
    }
    desktop.work_in(closing.title);

    desktop.close_window();
    if (!closing.close_box_asks) {
        ASSERT_TRUE(program.waitForFinished(test::patience_ms())) << "the close box asked";
        EXPECT_EQ(program.exitCode(), 0);
        return;
    }
    desktop.work_in("^確認$");
    desktop.dismiss("^確認$", "n");
    desktop.work_in(closing.title);
    EXPECT_EQ(program.state(), QProcess::Running);

    desktop.press({"F12"});
    if (closing.exit_key_asks) {
        desktop.work_in("^確認$");
        desktop.dismiss("^確認$", "y");
    }
    ASSERT_TRUE(program.waitForFinished(test::patience_ms())) << "F12 asked";
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, ClosingTest,
                         testing::Values(Closing{"ordering", "^発注管理システム", true, false},
                                         Closing{"estimating", "^積算システム", false, false},
                                         Closing{"customercare", "^受付対応", false, false},
                                         Closing{"launchmenu", "^menu$", false, false},
                                         Closing{"schedule", "^工事工程管理", true, true},
                                         Closing{"pictureledger", "^工事写真台帳", true, true},
                                         Closing{"salesassist", "^営業支援システム", true, true},
                                         Closing{"obcustomers", "^アフターメンテナンス", true, true},
                                         Closing{"materialsmaster", "^部材マスター登録", true, true},
                                         Closing{"accountsmaster", "^科目マスター", true, true},
                                         Closing{"meetingmaster", "^面談区分マスター", true, true},
                                         Closing{"salesresults", "^月度営業実績", true, true}),
                         [](const testing::TestParamInfo<Closing>& info) { return std::string{info.param.program}; });

}  // namespace
