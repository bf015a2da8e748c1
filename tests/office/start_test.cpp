#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/system/files.h"
#include "support/desktop.h"
#include "support/office.h"

namespace {

using test::eventually;

QStringList everything_in(const QString& folder) {
    QStringList found;
    for (QDirIterator entries{folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                              QDirIterator::Subdirectories};
         entries.hasNext();) {
        found << QDir{folder}.relativeFilePath(entries.next());
    }
    return found;
}

TEST(Start, FromAnotherFolderAProgramWorksInTheFolderOfThePathItWasStartedBy) {
    test::Office office;
    const QString program_folder = QDir::currentPath();
    const QTemporaryDir desk;
    const QString elsewhere = desk.filePath("elsewhere");
    const QString current = elsewhere + "/current";
    ASSERT_TRUE(QDir{}.mkpath(current));
    ASSERT_TRUE(QFile::link(program_folder, elsewhere + "/shortcut"));
    ASSERT_TRUE(QFile::link(program_folder + "/accountsmaster", elsewhere + "/accountsmaster"));
    test::Desktop desktop;

    struct Case {
        QString path;
        const char* window;
    };
    const Case cases[] = {
        {program_folder + "/ordering", "^発注管理システム"},
        {"../shortcut/accountsmaster", "^科目マスター"},
        // A link that lies outside a program folder leads to no office.
        {"../accountsmaster", "^確認$"},
    };
    for (const auto& [path, window] : cases) {
        SCOPED_TRACE(path.toStdString());
        QProcess& program = desktop.start_in(current, path);
        desktop.work_in(window);
        if (QString{window} == "^確認$") {
            desktop.keep_picture("not_a_program_folder");
            desktop.dismiss("^確認$");
            ASSERT_TRUE(program.waitForFinished(test::patience_ms()));
            EXPECT_EQ(program.exitCode(), 1);
        }
        program.kill();
        program.waitForFinished(test::patience_ms());
        EXPECT_THAT(everything_in(desk.path()),
                    testing::UnorderedElementsAre("elsewhere", "elsewhere/current", "elsewhere/shortcut",
                                                  "elsewhere/accountsmaster"));
    }
}

TEST(Start, AMissingCompanionOrManualIsNamedAndTheProgramGoesOn) {
    test::Office office;
    const QTemporaryDir tools;
    const auto desktop_opener = [&](const QByteArray& script) {
        QFile opener{tools.filePath("xdg-open")};
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\n" + script + "\n");
        opener.setPermissions(opener.permissions() | QFile::ExeOwner);
    };
    const auto manual = [] { QFile{"ACCOUNTSMASTER.PDF"}.open(QIODevice::WriteOnly); };
    test::Desktop desktop;
    desktop.set_environment("PATH", tools.path() + ':' + qEnvironmentVariable("PATH"));

    struct Case {
        const char* label;
        const char* program;
        const char* window;
        QStringList keys;
        std::function<void()> prepare = [] {};
    };
    const Case cases[] = {
        {"finishing_table", "launchmenu", "^menu$", {"Down", "Down", "Down", "Return"}},
        {"estimate_print", "estimating", "^積算システム", {"F11"}},
        {"payment_review", "ordering", "^発注管理システム", {"F8"}},
        {"completion_check", "obcustomers", "^アフターメンテナンス", {"F4"}},
        {"no_manual", "accountsmaster", "^科目マスター", {"F1"}},
        {"no_viewer",
         "accountsmaster",
         "^科目マスター",
         {"F1"},
         [&] {
             manual();
             desktop_opener("exit 3");
         }},
    };
    for (const Case& a : cases) {
        SCOPED_TRACE(a.label);
        a.prepare();
        QProcess& program = desktop.start(a.program);
        desktop.work_in(a.window);
        desktop.press(a.keys);
        desktop.work_in("^エラー$");
        desktop.keep_picture(a.label);
        desktop.dismiss("^エラー$");
        EXPECT_EQ(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished(test::patience_ms());
    }

    // With a program for it, the manual opens in silence.
    const QString opened = tools.filePath("opened");
    desktop_opener("echo \"$1\" > " + opened.toUtf8());
    QProcess& program = desktop.start("accountsmaster");
    desktop.work_in("^科目マスター");
    desktop.press({"F1"});
    ASSERT_TRUE(eventually([&] { return QFile::exists(opened); }));
    EXPECT_EQ(sys::read_lines(opened), QStringList{QDir::current().absoluteFilePath("ACCOUNTSMASTER.PDF")});
    EXPECT_FALSE(desktop.shows("^エラー$"));
    program.kill();
}

TEST(Start, EachProgramOpensWithTheTitleAndSizeOfItsDescriptionOrElseMaximised) {
    test::Office office;
    constexpr QSize screen{1920, 1080};
    test::Desktop desktop{screen};
    struct Case {
        const char* program;
        const char* title;
        QSize size = screen;
    };
    const Case cases[] = {
        {"estimating", "積算システム HOLVENTA Ver 2021"},
        {"ordering", "発注管理システム HOLVENTA Ver 2021"},
        {"schedule", "工事工程管理 HOLVENTA Ver2021"},
        {"pictureledger", "工事写真台帳 HOLVENTA Ver2021", {1000, 750}},
        {"obcustomers", "アフターメンテナンス"},
        {"customercare", "受付対応", {1024, 768}},
        {"salesresults", "月度営業実績"},
        {"materialsmaster", "部材マスター登録 HOLVENTA Ver 2021", {1393, 750}},
        {"salesassist", "営業支援システム HOLVENTA Ver 2021"},
        {"accountsmaster", "科目マスター HOLVENTA VER2021"},
        {"meetingmaster", "面談区分マスター HOLVENTA VweX8"},
    };
    for (const Case& a : cases) {
        SCOPED_TRACE(a.program);
        QProcess& program = desktop.start(a.program);
        if (QString{a.program} == "salesassist") {
            desktop.work_in("^確認$");  // its first start registers the company's funding plan
            desktop.dismiss("^確認$");
        }
        desktop.work_in('^' + QRegularExpression::escape(a.title) + '$');
        EXPECT_EQ(desktop.window_size(), a.size);
        desktop.keep_picture(a.program);
        program.kill();
        program.waitForFinished(test::patience_ms());
    }
}

TEST(Start, QtsOwnDialogsSpeakJapaneseWhateverTheAccountsLocale) {
    test::Office office;
    test::Desktop desktop;
    desktop.set_environment("LC_ALL", "de_DE.UTF-8");
    desktop.set_environment("LANG", "en_GB.UTF-8");
    QProcess& program = desktop.start("accountsmaster");
    desktop.work_in("^科目マスター");
    desktop.press({"F10"});
    desktop.work_in("^名前を付けて保存$");
    desktop.keep_picture("save_dialog");
    desktop.dismiss("^名前を付けて保存$", "Escape");
    program.kill();
}

TEST(Start, ASecondStartRaisesTheFirstWindowAndEnds) {
    test::Office office;
    test::Desktop desktop;
    QProcess& first = desktop.start("accountsmaster");
    desktop.work_in("^科目マスター");
    desktop.type("123\nabc");
    desktop.start("launchmenu");
    desktop.work_in("^menu$");

    QProcess& second = desktop.start("accountsmaster");
    ASSERT_TRUE(second.waitForFinished(test::patience_ms()));
    EXPECT_EQ(second.exitCode(), 1);
    ASSERT_TRUE(eventually([&] { return desktop.top_title().startsWith("科目マスター"); }));

    desktop.work_in("^科目マスター");
    desktop.press({"F3"});
    desktop.work_in("^確認$");
    desktop.press({"Return"});
    desktop.wait_until_closed("^確認$");
    EXPECT_THAT(office.rows("select NAME from LOOK_KAMOKU where CD = 123"), testing::ElementsAre("abc"));

    desktop.work_in("^科目マスター");
    desktop.press({"F12"});
    desktop.work_in("^確認$");
    desktop.press({"y"});
    ASSERT_TRUE(first.waitForFinished(test::patience_ms()));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

TEST(Start, AProgramWithAnOpenDatabaseEndsWhenTheSystemTellsItTo) {
    test::Office office;
    test::Desktop desktop;
    QProcess& program = desktop.start("meetingmaster");
    desktop.work_in("^面談区分マスター");
    desktop.type("7\nabc");
    desktop.press({"F3"});
    ASSERT_TRUE(eventually([&] { return !office.rows("select CD from LOOK_MENDAN where NAME = 'abc'").empty(); }));

    program.terminate();
    EXPECT_TRUE(program.waitForFinished(test::patience_ms()));
}

/// A kill leaves the work database behind as in use. When it is then found damaged past reading, it is made anew
/// empty, and the start says once that the work that was not registered is lost.
TEST(Start, AWorkDatabaseMadeAnewEmptyIsToldOnceAndTheProgramGoesOn) {
    test::Office office;
    test::Desktop desktop;
    const QString work_database = "../LOCAL/schedwork.fdb";
    const auto start_and_kill = [&](bool told) {
        QProcess& schedule = desktop.start("schedule");
        if (told) {
            desktop.work_in("^確認$");
            desktop.keep_picture("work_lost");
            desktop.dismiss("^確認$");
        }
        desktop.work_in("^工事工程管理");
        EXPECT_TRUE(desktop.top_title().startsWith("工事工程管理")) << "nothing else to answer";
        schedule.kill();
        ASSERT_TRUE(schedule.waitForFinished(test::patience_ms()));
    };
    start_and_kill(false);
    ASSERT_TRUE(QFile::exists(work_database + ".open"));
    {
        QFile file{work_database};
        ASSERT_TRUE(file.open(QFile::ReadWrite));
        file.write(QByteArray(static_cast<int>(file.size()), 'x'));
    }
    start_and_kill(true);
    EXPECT_TRUE(QFile::exists(work_database + ".damaged"));
    start_and_kill(false);
}

}  // namespace
