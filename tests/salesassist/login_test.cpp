#include <QDirIterator>

#include "platform/ui/buttons.h"
#include "sales_office.h"

namespace salesassist {
namespace {

using Login = SalesOffice;

TEST_F(Login, OnlyTheRightPasswordWritesTheFileAndNoFileHoldsIt) {
    common::remove_login_file();
    expect_dialog("Form_PASS", [&] {
        expect_message("パスワードが違います");
        type("admin\nwrong\n");
        EXPECT_FALSE(common::login_file_exists());
        EXPECT_EQ(find<ui::Edit>("E_USER_PASS").echoMode(), QLineEdit::Password);
        type(administrator.password + "\n");
    });
    restart();

    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(common::read_login_file().value().is_administrator());
    quit();
    for (QDirIterator files{folder(), QDir::Files, QDirIterator::Subdirectories}; files.hasNext();) {
        QFile file{files.next()};
        ASSERT_TRUE(file.open(QFile::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(administrator.password.toUtf8())) << qPrintable(file.fileName());
    }
}

TEST_F(Login, AForgedFileIsNoLoginAndCancelEndsTheProgram) {
    common::write_login_file({.rights = {true, true, true, true}, .login_id = "admin", .proof = "forged"});
    expect_dialog("Form_PASS", [&] { click("Button2"); });
    restart();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Login, WithoutTheRightFourCommandsAreRefusedWhateverTheFileSays) {
    fill("E_T_NAME01", "山田");
    register_customer();
    shared().run("update MAS_SYAIN set KANRI_04 = null");
    restart();
    search(1);

    go_to("営業タスク");
    EXPECT_EQ(grid("DBG_01").dataset().count(), 12) << "the search still loads the master";
    type_into("DBG_01", 1, "S_DATE1", "25/6/1\n");
    for (const ui::FunctionKey key : {Shift + F2, Shift + F3, Shift + F4}) press(key);
    EXPECT_EQ(grid("DBG_01").cell_text(1, 1), "25/06/01");
    go_to("資金計画");
    press(F8);
    EXPECT_FALSE(find<ui::Button>("SB08").isEnabled());
}

}  // namespace
}  // namespace salesassist
