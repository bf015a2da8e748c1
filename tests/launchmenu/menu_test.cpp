#include <QTest>

#include "common/store/login_file.h"
#include "launchmenu/menu_window.h"
#include "support/office.h"

namespace {

using testing::ElementsAre;

struct Menu : testing::Test {
    test::Office office;
    launchmenu::MenuWindow& window = office.start<launchmenu::MenuWindow>();
};

TEST_F(Menu, EnterStartsTheProgramThatTheKeysOrTheMousePointAt) {
    office.press(Qt::Key_Down);
    office.press(Qt::Key_Return);
    QTest::mouseMove(window.windowHandle(), office.find("BitBtn12").geometry().center());
    office.press(Qt::Key_Return);
    EXPECT_THAT(office.programs.started(), ElementsAre("customercare.exe", "schedule.exe"));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(Menu, TheVideoManualOpensOnlyOnceItsAddressIsSet) {
    office.expect_error("動画マニュアルのアドレスが設定されていません。\n設定 web_address");
    office.click("BitBtn19");
    office.set_setting("web_address", "https://example.com/videos");
    office.click("BitBtn19");
    EXPECT_THAT(office.programs.started(), ElementsAre("https://example.com/videos"));
}

TEST_F(Menu, ClosingStartsTheBackupAndLogsOut) {
    ASSERT_TRUE(common::login_file_exists());
    office.click("BitBtn17");
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(common::login_file_exists());
    EXPECT_THAT(office.programs.started(), ElementsAre("vaultcopy.exe"));
}

// Without a stand-in for the desktop: these programs are not there, so nothing starts.
TEST(MenuOfAnOffice, AButtonOfAMissingProgramNamesItsFile) {
    const test::Site site;
    test::Driver user;
    user.start<launchmenu::MenuWindow>();
    const std::pair<const char*, const char*> buttons[] = {
        {"BitBtn9", "finishtable"},   {"BitBtn18", "estimatelist"},  {"BitBtn16", "projectregister"},
        {"BitBtn10", "staffmaster"},  {"BitBtn6", "suppliermaster"}, {"BitBtn15", "backuptool"},
        {"BitBtn7", "remotesupport"},
    };
    for (const auto& [button, file] : buttons) {
        user.expect_error(QString{"プログラムフォルダーに「%1」がありません。"}.arg(file));
        user.click(button);
    }
}

}  // namespace
