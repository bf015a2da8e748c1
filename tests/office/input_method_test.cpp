#include <gmock/gmock.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

#include "platform/ui/colors.h"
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

    bool switch_off() {
        return test::eventually([this] {
            remote({"-c"});
            return remote({}) == "1";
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

/// Whether the field that lies in the area of a picture has the keyboard: the field that has it is tinted.
bool has_keyboard(const QImage& picture, const QRect& field) {
    qsizetype tinted = 0;
    for (int y = field.top(); y <= field.bottom(); ++y) {
        for (int x = field.left(); x <= field.right(); ++x) {
            tinted += picture.pixelColor(x, y) == ui::colors::focus_tint ? 1 : 0;
        }
    }
    // A text selected in it covers part of the tint.
    return tinted * 4 > field.width() * field.height();
}

/// The display once the field has the keyboard, or has let it go; a null picture when that does not happen in time.
/// Keys reach a program through the input method and a click does not, so a click can overtake the keys typed before
/// it: what was typed has all arrived once a key typed after it has moved the keyboard on.
QImage keyboard_in(test::Desktop& desktop, const QRect& field, bool has = true) {
    return desktop.picture_once([&](const QImage& picture) { return has_keyboard(picture, field) == has; });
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
    const QRect name{86, 142, 248, 18};
    ASSERT_FALSE(keyboard_in(desktop, name).isNull()) << "the customer's name does not have the keyboard";
    ASSERT_TRUE(input.switch_on());

    // The Enter that takes a conversion is the input method's, so the second word comes into the same field; the
    // next goes on.
    convert(desktop, "yamada");
    convert(desktop, "tarou");
    desktop.press({"Return"});
    ASSERT_FALSE(keyboard_in(desktop, name, false).isNull()) << "the name kept the keyboard";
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

/// Whether a picture shows the area as `shown` does.
std::function<bool(const QImage&)> looks_like(const QImage& shown, const QRect& area) {
    return [=](const QImage& picture) { return test::changed_share(shown, picture, area) < 0.05; };
}

/// A date of a program: how its year gets the keyboard, with the input method off, and how the date is registered.
struct YearField {
    const char* field;
    std::function<void(test::Desktop&)> reach;
    QRect year;  ///< on the display, and so the month and the day
    QRect month;
    QRect day;
    std::function<void(test::Desktop&)> register_date;
    const char* stored;  ///< the date, by a statement
};

TEST(InputMethod, AYearInHiraganaIsShownAndStoredAsTyped) {
    if (const QString missing = missing_parts(); !missing.isEmpty()) {
        GTEST_SKIP() << "The input method is not installed: " << missing.toStdString();
    }
    const auto confirm = [](test::Desktop& desktop) {
        desktop.work_in("^確認$");
        desktop.press({"Return"});
        desktop.wait_until_closed("^確認$");
    };
    const YearField fields[] = {
        {.field = "salesassist 生年月日",
         .reach =
             [&](test::Desktop& desktop) {
                 desktop.start("salesassist");
                 confirm(desktop);  // The first start registers the default plan.
                 desktop.work_in("^営業支援システム");
                 const QRect name{86, 142, 248, 18};
                 ASSERT_FALSE(keyboard_in(desktop, name).isNull()) << "the customer's name does not have the keyboard";
                 desktop.type("Yamada\n");
                 ASSERT_FALSE(keyboard_in(desktop, name, false).isNull()) << "the name kept the keyboard";
                 desktop.click(105, 286);
             },
         .year = {86, 278, 40, 18},
         .month = {148, 278, 24, 18},
         .day = {194, 278, 24, 18},
         .register_date =
             [&](test::Desktop& desktop) {
                 desktop.press({"F3"});
                 confirm(desktop);
             },
         .stored = "select DATE_BIRTH from MAS_TOKUI"},
        {.field = "estimating 見積日付",
         .reach =
             [](test::Desktop& desktop) {
                 desktop.start("estimating");
                 desktop.work_in("^積算システム");
             },
         .year = {73, 105, 40, 18},
         .month = {135, 105, 24, 18},
         .day = {181, 105, 24, 18},
         .register_date =
             [&](test::Desktop& desktop) {
                 desktop.type("Yamada\nHouse");
                 desktop.press({"F6"});
                 desktop.type("Roof\n\n2\nm\n1500\n");
                 desktop.press({"F5", "F3"});
                 confirm(desktop);
             },
         .stored = "select E_DATE03 from DAT_MITUMORI_H"},
    };
    for (const YearField& field : fields) {
        SCOPED_TRACE(field.field);
        test::Office office;
        test::Desktop desktop;
        InputMethod input{desktop};
        field.reach(desktop);
        if (testing::Test::HasFatalFailure()) return;
        const QImage empty = keyboard_in(desktop, field.year);
        ASSERT_FALSE(empty.isNull()) << "the year does not have the keyboard";

        // What the keyboard types with the input method off is what the year must look like with it on, both once
        // Enter has moved on to the month.
        desktop.type("1990\n");
        const QImage typed = keyboard_in(desktop, field.month);
        desktop.keep_picture(QString{field.field} + " typed");
        ASSERT_FALSE(typed.isNull()) << "the year typed did not go on to the month";
        // Back by the keyboard: a second click on the year, as soon after the first as the display allows, would be
        // a double click, which opens the calendar.
        desktop.press({"shift+Tab"});
        ASSERT_FALSE(keyboard_in(desktop, field.year).isNull()) << "the year did not get the keyboard back";
        desktop.press({"ctrl+a", "BackSpace"});
        ASSERT_FALSE(desktop.picture_once(looks_like(empty, field.year)).isNull()) << "the year was not emptied";
        ASSERT_TRUE(input.switch_on());
        desktop.type("1990");
        desktop.keep_picture(QString{field.field} + " preedit");
        // Every first Enter ends a conversion, the second goes on.
        desktop.press({"Return", "Return"});
        const QImage converted = keyboard_in(desktop, field.month);
        desktop.keep_picture(QString{field.field} + " converted");
        ASSERT_FALSE(converted.isNull()) << "the year converted did not go on to the month";
        EXPECT_TRUE(looks_like(typed, field.year)(converted)) << "the year converted does not look as typed";

        desktop.press({"4", "Return", "Return"});
        EXPECT_FALSE(keyboard_in(desktop, field.day).isNull()) << "the month did not go on to the day";
        desktop.press({"1", "Return", "Return"});
        EXPECT_FALSE(keyboard_in(desktop, field.day, false).isNull()) << "the day kept the keyboard";
        desktop.keep_picture(QString{field.field} + " date");
        ASSERT_TRUE(input.switch_off());
        field.register_date(desktop);
        EXPECT_THAT(office.rows(field.stored), ElementsAre("1990/04/01"));
    }
}

TEST(InputMethod, DoesNotComposeInAnEditThatDisablesIt) {
    if (const QString missing = missing_parts(); !missing.isEmpty()) {
        GTEST_SKIP() << "The input method is not installed: " << missing.toStdString();
    }
    test::Office office;
    test::Desktop desktop;
    InputMethod input{desktop};
    desktop.start("salesresults");
    desktop.work_in("^月度営業実績$");
    const QRect year{9, 8, 48, 18};  // 年, which has the keyboard
    const QRect month{87, 8, 32, 18};
    ASSERT_FALSE(keyboard_in(desktop, year).isNull()) << "the year does not have the keyboard";

    desktop.press({"ctrl+a", "BackSpace"});
    desktop.type("1990\n");
    const QImage typed = keyboard_in(desktop, month);
    desktop.keep_picture("typed");
    ASSERT_FALSE(typed.isNull()) << "the year typed did not go on to the month";
    desktop.press({"shift+Tab"});
    ASSERT_FALSE(keyboard_in(desktop, year).isNull()) << "the year did not get the keyboard back";
    desktop.press({"ctrl+a", "BackSpace"});
    ASSERT_TRUE(input.switch_on());
    // Composed, the Enter would only end the composition.
    desktop.type("1990\n");
    const QImage shown = keyboard_in(desktop, month);
    desktop.keep_picture("year");
    ASSERT_FALSE(shown.isNull()) << "the year was composed: its Enter did not go on to the month";
    EXPECT_TRUE(looks_like(typed, year)(shown)) << "the year does not look as typed";
}

}  // namespace
