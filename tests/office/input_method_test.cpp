#include <gmock/gmock.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <stdexcept>

#include "sales_login.h"
#include "support/desktop.h"
#include "support/office.h"

namespace {

using testing::ElementsAre;

constexpr int patience_ms = 30'000;

/// What of the input method is not installed, or nothing.
QString missing_parts() {
    QStringList missing;
    for (const char* program : {"fcitx5", "fcitx5-remote", "dbus-daemon", "setpriv"}) {
        if (QStandardPaths::findExecutable(program).isEmpty()) missing << program;
    }
    const QString qt_module =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforminputcontexts/libfcitx5platforminputcontextplugin.so";
    for (const QString& file : {qt_module, QString{"/usr/share/fcitx5/addon/mozc.conf"}}) {
        if (!QFile::exists(file)) missing << file;
    }
    return missing.join(", ");
}

void write(const QString& path, const QByteArray& contents) {
    QFile file{path};
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size()) {
        throw std::runtime_error{"cannot write " + path.toStdString()};
    }
}

/// fcitx5 with mozc on the desktop's display, which the programs started after it reach over a session bus of its own.
/// mozc does not run as root: there the engine runs as nobody, and the bus lets any user in.
class InputMethod {
public:
    explicit InputMethod(test::Desktop& desktop) {
        const QString home = home_.path();
        QDir{}.mkpath(home + "/.config/fcitx5");
        write(home + "/.config/fcitx5/profile",
              "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=mozc\n\n"
              "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n"
              "[Groups/0/Items/1]\nName=mozc\nLayout=\n\n"
              "[GroupOrder]\n0=Default\n");
        write(home + "/bus.conf", ("<busconfig><type>session</type><listen>unix:dir=" + home +
                                   "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow user=\"*\"/>"
                                   "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                   "<allow own=\"*\"/></policy></busconfig>")
                                      .toUtf8());

        bus_.start("dbus-daemon", {"--nofork", "--print-address=1", "--config-file=" + home + "/bus.conf"});
        while (!bus_.canReadLine()) {
            if (!bus_.waitForReadyRead(patience_ms)) throw std::runtime_error{"the session bus did not start"};
        }
        address_ = QString::fromUtf8(bus_.readLine().trimmed());

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("WAYLAND_DISPLAY");
        for (const auto& [name, value] : {std::pair{"HOME", home},
                                          {"XDG_CONFIG_HOME", home + "/.config"},
                                          {"XDG_RUNTIME_DIR", home},
                                          {"DISPLAY", desktop.display()},
                                          {"DBUS_SESSION_BUS_ADDRESS", address_}}) {
            environment.insert(name, value);
        }
        engine_.setProcessEnvironment(environment);
        engine_.setStandardOutputFile(QProcess::nullDevice());
        engine_.setStandardErrorFile(QProcess::nullDevice());
        // mozc's server leaves the engine: a group of their own lets both be ended.
        engine_.setChildProcessModifier([] { setpgid(0, 0); });
        const QStringList engine{"fcitx5", "--disable=wayland,waylandim"};
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody) throw std::runtime_error{"there is no user nobody"};
            for (const QString& path :
                 {home, home + "/.config", home + "/.config/fcitx5", home + "/.config/fcitx5/profile"}) {
                if (chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
                    throw std::runtime_error{"cannot hand " + path.toStdString() + " to nobody"};
                }
            }
            engine_.start("setpriv", QStringList{"--reuid=" + QString::number(nobody->pw_uid),
                                                 "--regid=" + QString::number(nobody->pw_gid), "--clear-groups"} +
                                         engine);
        } else {
            engine_.start(engine.front(), engine.mid(1));
        }
        if (!engine_.waitForStarted(test::patience_ms())) throw std::runtime_error{"fcitx5 did not start"};

        desktop.set_environment("QT_IM_MODULE", "fcitx");
        desktop.set_environment("DBUS_SESSION_BUS_ADDRESS", address_);
    }

    ~InputMethod() {
        if (engine_.processId() > 0) ::kill(-static_cast<pid_t>(engine_.processId()), SIGKILL);
        engine_.waitForFinished(test::patience_ms());
        bus_.kill();
        bus_.waitForFinished(test::patience_ms());
    }

    /// For the window that has the keyboard: mozc, in hiragana.
    bool switch_on() {
        return test::eventually([this] {
            remote({"-o"});
            return remote({}) == "2";
        });
    }

private:
    QString remote(const QStringList& arguments) {
        QProcess remote;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", address_);
        remote.setProcessEnvironment(environment);
        remote.start("fcitx5-remote", arguments);
        remote.waitForFinished(patience_ms);
        return QString::fromUtf8(remote.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir home_{QDir::rootPath() + "tmp/holventa-input-XXXXXX"};
    QProcess bus_;
    QProcess engine_;
    QString address_;
};

/// Romaji, then Space for the first candidate and Enter to take it.
void convert(test::Desktop& desktop, const QString& romaji) {
    desktop.type(romaji);
    desktop.press({"space"});
    desktop.press({"Return"});
}

TEST(InputMethod, TypesJapaneseIntoAnEditAndAGridCell) {
    if (const QString missing = missing_parts(); !missing.isEmpty()) {
        GTEST_SKIP() << "The input method is not installed: " << missing.toStdString();
    }
    test::Site site;
    test::Desktop desktop;
    InputMethod input{desktop};
    desktop.start("salesassist");
    test::log_in_through_sales(desktop);
    ASSERT_TRUE(input.switch_on());

    // The customer's name has the keyboard. The Enter that takes a conversion is the input method's, so the second
    // word comes into the same field.
    convert(desktop, "yamada");
    convert(desktop, "tarou");
    // Keys reach the program through the input method, a click does not: let the name arrive first.
    QThread::msleep(test::patience_ms(1000));
    // The first letter typed into a cell of the family opens it and stays in it.
    desktop.click(215, 573);
    convert(desktop, "hanako");
    desktop.press({"Return"});

    desktop.press({"F3"});
    desktop.work_in("^確認$");
    desktop.press({"Return"});
    desktop.wait_until_closed("^確認$");
    EXPECT_THAT(test::rows_as_text(site.shared(), "select T_NAME01, T_KEY from MAS_TOKUI"),
                ElementsAre("山田太郎|NULL"));
    EXPECT_THAT(test::rows_as_text(site.shared(), "select NAME from MAS_TOKUI_KAZOKU"), ElementsAre("花子"));
}

}  // namespace
