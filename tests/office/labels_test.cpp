#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "bar_on_screen.h"
#include "support/desktop.h"
#include "support/office.h"

namespace {

using test::eventually;

constexpr int pwrite64 = 18;

/// The program's main thread, which paints, as it enters the call of this number.
bool held_in(qint64 program, int call) {
    QFile entered{QString{"/proc/%1/syscall"}.arg(program)};
    return entered.open(QIODevice::ReadOnly) && entered.readAll().startsWith(QByteArray::number(call) + ' ');
}

bool traced(qint64 program) {
    QFile status{QString{"/proc/%1/status"}.arg(program)};
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("TracerPid:")) return line.mid(10).trimmed() != "0";
    }
    return false;
}

// The labels of the customers listed are made under the list's bar once the printer is chosen. The program is held as
// it first writes the labels into its work database, and the display is read meanwhile: the printer dialog is gone
// from it, and the bar has moved.
TEST(Labels, TheClosedPrinterDialogIsGoneAndTheBarMovesBeforeTheLabelsAreMade) {
    test::Office office{test::Office::Contents::sample};
    test::Desktop desktop;
    const qint64 program = desktop.start("salesassist").processId();
    // Its first start on the PC registers the default funding plan, and says so.
    desktop.work_in("^確認$");
    desktop.dismiss("^確認$");
    desktop.work_in("^営業支援システム");
    const QRect window = desktop.window_area();
    // The list of customers by category, loaded.
    desktop.click(565, 63);  // 顧客情報一覧
    desktop.work_in("^営業支援システム");
    desktop.click(194, 97);  // 区分別顧客情報一覧
    desktop.work_in("^営業支援システム");
    desktop.press({"F2"});
    desktop.work_in("^営業支援システム");
    const QImage before = desktop.picture();
    desktop.keep_picture("before");
    desktop.click(1307, 142);  // ラベル印刷
    desktop.work_in("^プリンター");
    const QRect dialog = desktop.window_area();
    ASSERT_FALSE(dialog.isEmpty());

    // From now on each write to its work database is held a while.
    QProcess tracer;
    tracer.start("/usr/bin/strace",
                 {"-qq", "-o", "/dev/null", "-e", "trace=pwrite64", "-e", "inject=pwrite64:delay_enter=1000000", "-P",
                  QFileInfo{"SOVAN.fdb"}.absoluteFilePath(), "-p", QString::number(program)});
    ASSERT_TRUE(eventually([&] { return traced(program); })) << "the program could not be traced";
    desktop.press({"Return"});
    ASSERT_TRUE(eventually([&] { return held_in(program, pwrite64); })) << "the labels were not written";
    const QImage during = desktop.picture();
    desktop.keep_picture("during");
    EXPECT_LT(test::changed_share(before, during, dialog & during.rect()), 0.05)
        << "the printer dialog is still on the screen";

    // Without a printer the labels are offered as a PDF file, at the end.
    const auto ended = [&] { return desktop.shows("^確認$") || desktop.shows("^名前を付けて保存$"); };
    double filled = -1;
    while (!ended() && eventually([&] { return held_in(program, pwrite64) || ended(); })) {
        if (held_in(program, pwrite64))
            filled = std::max(filled, test::filled_share(before, desktop.picture(), window));
    }
    EXPECT_GT(filled, 0) << (filled < 0 ? "no bar is shown" : "the bar stood at its start");
    desktop.keep_picture("after");
    tracer.kill();
    tracer.waitForFinished();
}

}  // namespace
