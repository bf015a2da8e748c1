#include "support/desktop.h"

#include <sys/prctl.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ranges>
#include <stdexcept>

namespace test {
namespace {

[[noreturn]] void give_up(const QString& what) {
    throw std::runtime_error{what.toStdString()};
}

void prepare(QProcess& process, const QString& display, const QProcessEnvironment& added = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(added);
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("XDG_RUNTIME_DIR", QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    environment.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

}  // namespace

Desktop::Desktop(QSize size) {
    prepare(server_, {});
    const QString screen = QString{"%1x%2x24"}.arg(size.width()).arg(size.height());
    server_.start("Xvfb", {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-dpi", "96", "-screen", "0", screen});
    while (!server_.canReadLine()) {
        if (!server_.waitForReadyRead(patience_ms())) give_up("Xvfb did not start: " + server_.readAllStandardError());
    }
    display_ = ':' + server_.readLine().trimmed();
}

Desktop::~Desktop() {
    for (const auto& program : programs_) {
        program->kill();
        program->waitForFinished(patience_ms());
    }
    server_.terminate();
    server_.waitForFinished(patience_ms());
}

QProcess& Desktop::start(const QString& program, const QStringList& arguments) {
    return start_in(QDir::currentPath(), program, arguments);
}

QProcess& Desktop::start_in(const QString& folder, const QString& program, const QStringList& arguments) {
    QProcess& process = *programs_.emplace_back(std::make_unique<QProcess>());
    prepare(process, display_, added_);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setWorkingDirectory(folder);
    process.start(QDir{folder}.absoluteFilePath(program), arguments);
    if (!process.waitForStarted(patience_ms())) give_up(program + " did not start");
    return process;
}

QString Desktop::run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    prepare(process, display_);
    process.start(tool, arguments);
    if (!process.waitForFinished(patience_ms())) give_up(tool + " did not finish");
    return process.readAllStandardOutput().trimmed();
}

QString Desktop::find_window(const QString& title_pattern) {
    const QRegularExpression pattern{title_pattern};
    // xdotool's own search reads the titles in a form that cannot hold Japanese.
    const QStringList windows =
        run("xdotool", {"search", "--onlyvisible", "--maxdepth", "1", "--class", "."}).split('\n');
    for (const QString& window : windows | std::views::reverse) {
        if (!window.isEmpty() && pattern.match(run("xdotool", {"getwindowname", window})).hasMatch()) return window;
    }
    return {};
}

void Desktop::work_in(const QString& title_pattern) {
    if (!eventually([&] { return work_in_if_shown(title_pattern); })) {
        give_up("no window " + title_pattern + " appeared; on top is " + top_title());
    }
}

bool Desktop::work_in_if_shown(const QString& title_pattern) {
    const QString window = find_window(title_pattern);
    if (window.isEmpty()) return false;
    window_ = window;
    run("xdotool", {"windowraise", window_, "windowfocus", "--sync", window_});
    // A window is on the screen before its program has loaded, and a test may end the program as soon as it has
    // looked: killed while the database engine holds a lock, it would leave it locked for every other program.
    const qint64 program = run("xdotool", {"getwindowpid", window_}).toLongLong();
    int idle = 0;
    if (program) eventually([&] { return (idle = waits_for_events(program) ? idle + 1 : 0) >= 3; });
    return true;
}

void Desktop::look_at(const QString& title_pattern) {
    if (!eventually([&] { return !(window_ = find_window(title_pattern)).isEmpty(); })) {
        give_up("no window " + title_pattern + " appeared");
    }
}

bool Desktop::shows(const QString& title_pattern) {
    return !find_window(title_pattern).isEmpty();
}

void Desktop::wait_until_closed(const QString& title_pattern) {
    if (!eventually([&] { return !shows(title_pattern); })) give_up("the window " + title_pattern + " stayed open");
}

void Desktop::dismiss(const QString& title_pattern, const QString& key) {
    for (int attempt = 0; attempt < 5 && work_in_if_shown(title_pattern); ++attempt) {
        press({key});
        eventually([&] { return !shows(title_pattern); }, 5'000);
    }
    if (shows(title_pattern)) give_up("the window " + title_pattern + " stayed open");
}

void Desktop::open_with(const QString& key, const QString& title_pattern) {
    for (int attempt = 0; attempt < 5 && !shows(title_pattern); ++attempt) {
        press({key});
        eventually([&] { return shows(title_pattern); }, 5'000);
    }
    work_in(title_pattern);
}

QString Desktop::top_title() {
    return run("xdotool", {"getwindowname", find_window({})});
}

QSize Desktop::window_size() {
    const QRegularExpression size{R"(Geometry: (\d+)x(\d+))"};
    const auto found = size.match(run("xdotool", {"getwindowgeometry", window_}));
    return found.hasMatch() ? QSize{found.captured(1).toInt(), found.captured(2).toInt()} : QSize{};
}

QRect Desktop::window_area() {
    const QRegularExpression place{R"(Position: (\d+),(\d+))"};
    const auto found = place.match(run("xdotool", {"getwindowgeometry", window_}));
    return found.hasMatch() ? QRect{{found.captured(1).toInt(), found.captured(2).toInt()}, window_size()} : QRect{};
}

void Desktop::press(const QStringList& keys) {
    run("xdotool", QStringList{"key"} + keys);
}

void Desktop::type(const QString& text) {
    // For a character that no key has, xdotool maps a spare key just for a moment: the program needs time to see it.
    const bool plain = std::ranges::all_of(text, [](QChar character) { return character.unicode() < 0x80; });
    run("xdotool", {"type", "--delay", plain ? "12" : "200", "--", QString{text}.replace('\n', '\r')});
}

void Desktop::click(int x, int y, int times) {
    run("xdotool", {"mousemove", "--window", window_, QString::number(x), QString::number(y), "click", "--repeat",
                    QString::number(times), "--delay", "50", "1"});
}

void Desktop::close_window() {
    // What a window manager sends when the close box is clicked: the display has no window manager of its own.
    xcb_connection_t* x = xcb_connect(display_.toLocal8Bit().constData(), nullptr);
    const auto atom = [x](const char* name) {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(x, xcb_intern_atom(x, false, std::strlen(name), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return found;
    };
    const xcb_window_t window = window_.toUInt();
    const xcb_client_message_event_t message{.response_type = XCB_CLIENT_MESSAGE,
                                             .format = 32,
                                             .window = window,
                                             .type = atom("WM_PROTOCOLS"),
                                             .data = {.data32 = {atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME}}};
    xcb_send_event(x, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // Answered only once the display has passed the message on, which a connection closed at once could lose.
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    const bool sent = !xcb_connection_has_error(x);
    xcb_disconnect(x);
    if (!sent) give_up("the display took no message to close the window");
}

void Desktop::save_picture(const QString& path) {
    const QImage settled = settled_picture();
    if (settled.isNull() || !settled.save(path)) give_up("the screen did not settle for " + path);
}

QImage Desktop::picture() {
    // Read from the display itself: a tool that writes a file for each picture takes a second over it on a busy
    // machine, and pictures are taken until the display shows what a test waits for.
    xcb_connection_t* x = xcb_connect(display_.toLocal8Bit().constData(), nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    QImage shown;
    if (!xcb_connection_has_error(x) && screen) {
        const int width = screen->width_in_pixels;
        const int height = screen->height_in_pixels;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, width, height, ~0U), nullptr);
        // The display is made with 24 bits a pixel, which it keeps in 32.
        if (image && image->depth == 24 && xcb_get_image_data_length(image) == width * height * 4) {
            shown = QImage{xcb_get_image_data(image), width, height, width * 4, QImage::Format_RGB32}.copy();
            // Its spare byte is no alpha.
            for (int y = 0; y < height; ++y) {
                auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
                for (int x = 0; x < width; ++x) line[x] |= 0xff000000;
            }
        }
        std::free(image);
    }
    xcb_disconnect(x);
    return shown;
}

QImage Desktop::picture_once(const std::function<bool(const QImage&)>& wanted) {
    QImage previous;
    QImage shown;
    eventually([&] {
        QImage now = picture();
        if (!now.isNull() && now == previous && wanted(now)) shown = now;
        previous = std::move(now);
        return !shown.isNull();
    });
    return shown;
}

void Desktop::keep_picture(const QString& label) {
    const QString folder = qEnvironmentVariable("HOLVENTA_PICTURES");
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    if (folder.isEmpty() || !test || !QDir{}.mkpath(folder)) return;
    const QString name = QString{"%1.%2.%3.png"}.arg(test->test_suite_name(), test->name(), label);
    save_picture(folder + '/' + QString{name}.replace('/', '_'));
}

double changed_share(const QImage& one, const QImage& other, const QRect& area) {
    qsizetype changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) changed += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
    }
    return static_cast<double>(changed) / (area.width() * area.height());
}

bool waits_for_events(qint64 program) {
    QFile call{QString{"/proc/%1/syscall"}.arg(program)};
    if (!call.open(QIODevice::ReadOnly)) return true;  // it has ended
    const QByteArray number = call.readAll().split(' ').value(0);
    constexpr int poll = 7;
    constexpr int ppoll = 271;
    return number == QByteArray::number(poll) || number == QByteArray::number(ppoll);
}

qint64 traced_program(qint64 tracer) {
    QFile children{QString{"/proc/%1/task/%1/children"}.arg(tracer)};
    if (!children.open(QIODevice::ReadOnly)) return 0;
    return children.readAll().trimmed().split(' ').value(0).toLongLong();
}

bool held_in_call(qint64 tracer, int call) {
    const qint64 program = traced_program(tracer);
    QFile entered{QString{"/proc/%1/syscall"}.arg(program)};
    return program != 0 && entered.open(QIODevice::ReadOnly) &&
           entered.readAll().startsWith(QByteArray::number(call) + ' ');
}

QString pdf_text(const QString& path) {
    QProcess reader;
    reader.start("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    if (!reader.waitForFinished(patience_ms())) give_up("pdftotext did not finish");
    return reader.exitCode() == 0 ? QString::fromUtf8(reader.readAllStandardOutput()) : QString{};
}

}  // namespace test
