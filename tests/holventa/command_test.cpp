#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/system/version.h"
#include "support/desktop.h"

namespace {

using testing::HasSubstr;
using testing::Not;

struct Outcome {
    int exit_code;
    std::string output;
    std::string errors;
};

QString executable(const QString& name) {
    return QCoreApplication::applicationDirPath() + "/../../bin/" + name;
}

/// With no desktop at all, as from a text console or over ssh.
Outcome run(const QString& name, const QStringList& arguments) {
    QProcess command;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(variable);
    command.setProcessEnvironment(environment);
    command.start(executable(name), arguments);
    command.closeWriteChannel();
    EXPECT_TRUE(command.waitForFinished(test::patience_ms(60'000)));
    EXPECT_EQ(command.exitStatus(), QProcess::NormalExit) << name.toStdString();
    return {command.exitCode(), command.readAllStandardOutput().toStdString(),
            command.readAllStandardError().toStdString()};
}

TEST(Commands, AnswerHelpAndVersionInJapaneseAndNameAWrongOption) {
    for (const QString name : {"holventa", "sitesetup"}) {
        SCOPED_TRACE(name.toStdString());
        const Outcome help = run(name, {"--help"});
        EXPECT_EQ(help.exit_code, 0);
        EXPECT_THAT(help.output, HasSubstr("使い方: " + name.toStdString()));
        EXPECT_THAT(help.output, HasSubstr("  -v, --version\n      バージョンを表示します。"));
        for (const char* english : {"Usage:", "Options:", "Arguments:", "Displays"}) {
            EXPECT_THAT(help.output, Not(HasSubstr(english)));
        }

        const std::string version = name.toStdString() + " (HOLVENTA) " + sys::product_version().toStdString() + '\n';
        EXPECT_EQ(run(name, {"--version"}).output, version);
        EXPECT_EQ(run(name, {"-v"}).output, version);

        const Outcome wrong = run(name, {"--colour", "x"});
        EXPECT_EQ(wrong.exit_code, 1);
        EXPECT_THAT(wrong.errors,
                    HasSubstr("不明なオプションです: --colour\n使い方は「" + name.toStdString() + " --help」"));
    }
    EXPECT_THAT(run("sitesetup", {"x", "--server"}).errors, HasSubstr("--server の後に値を指定してください。"));
}

TEST(Commands, TheManualPagesNameEveryOptionThatTheHelpNames) {
    const QString pages = QStringLiteral(PACKAGE_FILES);
    for (const auto& [name, page] : {std::pair{"holventa", "holventa.1"},
                                     {"sitesetup", "holventa-sitesetup.8"},
                                     {"holventa", "ja/holventa.1"},
                                     {"sitesetup", "ja/holventa-sitesetup.8"}}) {
        SCOPED_TRACE(page);
        QFile file{pages + '/' + page};
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll()).replace("\\-", "-");
        const QString help = QString::fromStdString(run(name, {"--help"}).output);
        QStringList options;
        QStringList taking_values;
        for (const auto& match :
             QRegularExpression{"^  (?:-., )?(--[a-z]+)( <)?", QRegularExpression::MultilineOption}.globalMatch(help)) {
            options << match.captured(1);
            if (match.hasCaptured(2)) taking_values << match.captured(1);
        }
        EXPECT_GE(options.size(), 2);
        // Each option is the head of a paragraph of its own.
        for (const QString& option : options) {
            const QRegularExpression heading{"\\.TP\n\\.B[IR]? [^\n]*" + QRegularExpression::escape(option) + "\\b"};
            EXPECT_TRUE(heading.match(text).hasMatch()) << option.toStdString();
        }
        // The synopsis shows each option that takes a value with the value after it: the option ends its line, and
        // the value is the next, in italics.
        const qsizetype synopsis = text.indexOf("\n.SH ", text.indexOf("\n.SH ") + 1) + 1;  // after the name
        const QStringList lines = text.mid(synopsis, text.indexOf("\n.SH ", synopsis) - synopsis).split('\n');
        for (const QString& option : taking_values) {
            const QRegularExpression named{QRegularExpression::escape(option) + "\\b"};
            int shown = 0;
            for (qsizetype line = 0; line + 1 < lines.size(); ++line) {
                if (!named.match(lines[line]).hasMatch()) continue;
                ++shown;
                EXPECT_TRUE(lines[line].endsWith(option) && lines[line + 1].startsWith(".I"))
                    << lines[line].toStdString();
            }
            EXPECT_GT(shown, 0) << option.toStdString();
        }
    }
}

// man joins two lines of text with a space, which Japanese puts only beside a word of Latin letters: a line that runs
// on from Japanese into Japanese ends in \:\c, which joins them without one and still lets the line break there.
TEST(Commands, TheJapaneseManualPagesJoinTheirLinesWithoutASpace) {
    const QRegularExpression japanese{"[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"};
    const auto is_japanese = [&](QChar character) { return japanese.match(QString{character}).hasMatch(); };
    for (const char* page : {"ja/holventa.1", "ja/holventa-sitesetup.8"}) {
        SCOPED_TRACE(page);
        QFile file{QStringLiteral(PACKAGE_FILES) + '/' + page};
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        int joined = 0;
        for (qsizetype index = 0; index + 1 < lines.size(); ++index) {
            QString line = lines[index];
            const QString& next = lines[index + 1];
            const bool text = !line.isEmpty() && !line.startsWith('.') && !next.isEmpty() && !next.startsWith('.');
            if (!text || !is_japanese(next.front())) continue;
            const bool runs_on = line.endsWith("\\:\\c");
            if (runs_on) line.chop(4);
            if (!is_japanese(line.back())) continue;
            EXPECT_TRUE(runs_on) << line.toStdString();
            joined += runs_on;
        }
        EXPECT_GT(joined, 10);
    }
}

TEST(Commands, WithoutADesktopSayWhatIsMissingAndEndWithOne) {
    const QTemporaryDir home;
    const Outcome menu = run("launchmenu", {});
    const Outcome holventa = run("holventa", {home.filePath("office")});

    EXPECT_EQ(menu.exit_code, 1);
    EXPECT_THAT(menu.errors, HasSubstr("HOLVENTA はデスクトップで使うプログラムです。"));
    EXPECT_THAT(menu.errors, Not(HasSubstr("Reinstalling")));
    EXPECT_EQ(holventa.exit_code, 1);
    EXPECT_THAT(holventa.errors, HasSubstr("holventa-sitesetup " + home.filePath("office").toStdString()));

    // The two files of another PC, copied without the links to the programs: making the site again would be refused.
    QDir{home.path()}.mkpath("copied/exe");
    const Outcome copied = run("holventa", {home.filePath("copied")});
    EXPECT_EQ(copied.exit_code, 1);
    EXPECT_THAT(copied.errors, HasSubstr("ln -s /usr/lib/holventa/* " + home.filePath("copied/exe/").toStdString()));
    EXPECT_THAT(copied.errors, Not(HasSubstr("holventa-sitesetup")));
}

TEST(Commands, TheMenuOfAMissingSiteIsAWindowThatSaysHowToMakeIt) {
    const QTemporaryDir home;
    test::Desktop desktop;
    QProcess& holventa = desktop.start(executable("holventa"), {home.filePath("事務所")});

    desktop.work_in("^確認$");
    desktop.keep_picture("no_site");
    // A task bar shows it as the launcher's, whose class it has.
    QFile launcher{QStringLiteral(PACKAGE_FILES) + "/holventa.desktop"};
    ASSERT_TRUE(launcher.open(QIODevice::ReadOnly));
    const QString menu_class = QRegularExpression{"^StartupWMClass=(.+)$", QRegularExpression::MultilineOption}
                                   .match(launcher.readAll())
                                   .captured(1);
    const auto on_desktop = [&](const QString& tool, const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", desktop.display());
        process.setProcessEnvironment(environment);
        process.start(tool, arguments);
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    };
    const QString window =
        on_desktop("xdotool", {"search", "--onlyvisible", "--pid", QString::number(holventa.processId())})
            .section('\n', 0, 0);
    EXPECT_EQ(on_desktop("xprop", {"-id", window, "WM_CLASS"}),
              "WM_CLASS(STRING) = \"" + menu_class + "\", \"" + menu_class + "\"");
    desktop.dismiss("^確認$");

    ASSERT_TRUE(holventa.waitForFinished(test::patience_ms()));
    EXPECT_EQ(holventa.exitCode(), 1);
}

}  // namespace
