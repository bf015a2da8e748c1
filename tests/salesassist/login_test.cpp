#include <QDirIterator>
#include <QRegularExpression>

#include "platform/db/engine.h"
#include "platform/system/files.h"
#include "platform/ui/buttons.h"
#include "platform/ui/errors.h"
#include "sales_office.h"
#include "support/patience.h"
#include "support/second_process.h"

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

// A work database that cannot be made is named as the user knows it, with why, in the user's words; the program then
// ends, as it cannot keep what would be typed.
TEST_F(Login, AWorkDatabaseThatCannotBeMadeIsNamedWithWhy) {
    quit();
    ASSERT_TRUE(QFile::remove("SOVAN.fdb"));
    ASSERT_TRUE(QDir{}.mkpath("SOVAN.fdb.new/in the way"));
    expect_dialog("MASSAGE_FORM", [&] {
        const QString message = text("LABEL");
        EXPECT_TRUE(message.contains(QDir{folder()}.filePath("exe/SOVAN.fdb"))) << message.toStdString();
        EXPECT_FALSE(message.contains("SOVAN.fdb.new")) << message.toStdString();
        QString words = message;
        words.remove(QDir{folder()}.filePath("exe/SOVAN.fdb"));
        EXPECT_FALSE(words.contains(QRegularExpression{"[A-Za-z]"})) << message.toStdString();
        EXPECT_GE(message.count(u'\n'), 1) << "a reason below the file";
        press(Qt::Key_Return);
    });
    restart();
    EXPECT_FALSE(window->isVisible());
}

// Settings that cannot be read would leave the login unproven, and the program would ask for it again without a word.
TEST_F(Login, SettingsThatCannotBeReadAreNamedAndNoLoginIsAsked) {
    quit();
    sys::write_bytes("holventa.conf", "maintenance_login=admin\nmaintenance_password=pass\xE9\n",
                     sys::Readers::owner_only);
    expect_error("設定ファイルを読み込めません。\n" + QDir{folder()}.filePath("exe/holventa.conf") + " の 2 行目に、");
    // As the program starts it.
    EXPECT_FALSE(ui::guarded([&] { start<SalesWindow>(); }));
}

// Where another account's program has the work database open, a start by this one says so in a window and ends.
TEST(AnotherAccount, WhoseProgramHasTheWorkDatabaseOpenIsNamedInAWindow) {
    if (geteuid() != 0) GTEST_SKIP() << "Only root can act as two accounts.";
    if (!test::role().isEmpty()) {
        test::become_an_ordinary_user();
        const db::FileClaim claim{test::role()};
        test::hold_until_told();
        return;
    }
    test::Office office;
    office.expect_message("登録しました。");  // the default plan
    office.start<SalesWindow>();
    office.quit();
    const QString work_database = QDir{}.absoluteFilePath("SOVAN.fdb");
    for (const QString& path : {office.folder(), QDir::currentPath(), work_database}) test::open_to_everyone(path);

    QProcess other;
    test::start_again(other, work_database);
    ASSERT_TRUE(test::holds(other));
    office.expect_error("は別のアカウントで使用中です。");
    SalesWindow& window = office.start<SalesWindow>();
    EXPECT_FALSE(window.isVisible());
    other.closeWriteChannel();
    test::expect_success(other);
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
