#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "platform/system/files.h"
#include "support/desktop.h"
#include "support/office.h"

namespace {

using test::eventually;

constexpr int openat = 257;
/// A file put in place: by rename, or by renameat2 where the C library makes that of it.
constexpr int renaming = 82, renameat2 = 316;

struct FirstFrame {
    const char* program;
    const char* title;
    /// Where the start is held for a while: the file, and the system call on it.
    QString held_file;
    int held_call;
    bool asks_before_closing = false;
    /// Lines of its "SYSTEM.DAT", where it has one.
    QStringList settings = {};
};

void PrintTo(const FirstFrame& start, std::ostream* out) {
    *out << start.program;
}

class FirstFrameTest : public testing::TestWithParam<FirstFrame> {};

// Held as it loads, a program shows the window that it has once loaded: the same keys and menus, in the same place,
// of the same size. A window that took its shape as it loaded would show blank keys first, or jump.
TEST_P(FirstFrameTest, IsTheWindowThatLoads) {
    const FirstFrame& start = GetParam();
    test::Office office{test::Office::Contents::sample};
    if (!start.settings.isEmpty()) sys::write_lines("SYSTEM.DAT", start.settings);
    test::Desktop desktop;
    const QString held = QFileInfo{start.held_file}.absoluteFilePath();
    QProcess& tracer = desktop.start(
        "/usr/bin/strace",
        {"-f", "-qq", "-o", "/dev/null", "-P", held, "-P", held + ".new", "-e",
         QString{"inject=%1:delay_enter=3000000:when=1"}.arg(start.held_call == openat ? "openat" : "rename,renameat2"),
         QFileInfo{start.program}.absoluteFilePath()});
    ASSERT_TRUE(eventually([&] {
        return test::held_in_call(tracer.processId(), start.held_call) ||
               (start.held_call == renaming && test::held_in_call(tracer.processId(), renameat2));
    })) << "the start was not held";

    desktop.look_at(start.title);
    const QRect first_area = desktop.window_area();
    // The menus and the function keys, above what loads.
    const QRect top{first_area.topLeft(), QSize{first_area.width(), 48}};
    // X reports a window before it is painted: the first frame is the one with its keys.
    const auto painted = [&](const QImage& shown) {
        const QRgb corner = shown.pixel(top.topLeft());
        for (int y = top.top(); y <= top.bottom(); ++y) {
            for (int x = top.left(); x <= top.right(); ++x) {
                if (shown.pixel(x, y) != corner) return true;
            }
        }
        return false;
    };
    const QImage first = desktop.picture_once(painted);
    ASSERT_FALSE(first.isNull()) << "the window was never painted as it loaded";
    desktop.keep_picture("first");
    desktop.work_in(start.title);
    const QImage loaded = desktop.settled_picture();
    desktop.keep_picture("loaded");

    EXPECT_EQ(desktop.window_area(), first_area) << "the window moved or changed its size as it loaded";
    EXPECT_LT(test::changed_share(first, loaded, top), 0.002) << "the keys changed as the window loaded";

    desktop.press({"F12"});
    if (start.asks_before_closing) {
        desktop.work_in("^確認$");
        desktop.dismiss("^確認$", "y");
    }
    EXPECT_TRUE(tracer.waitForFinished(test::patience_ms()));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, FirstFrameTest,
    testing::Values(FirstFrame{"estimating", "^積算システム", "../LOCAL/HOLVENTA_M.fdb", renaming},
                    FirstFrame{"ordering", "^発注管理システム", "../LOCAL/HOLV_HT.fdb", renaming},
                    FirstFrame{
                        "materialsmaster", "^部材マスター登録", "SYSTEM.DAT", openat, true, {"X0=300", "Y0=200"}}),
    [](const testing::TestParamInfo<FirstFrame>& info) { return std::string{info.param.program}; });

}  // namespace
