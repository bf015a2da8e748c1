#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "support/desktop.h"
#include "support/office.h"

namespace {

using test::eventually;

/// The share of the pixels of an area that differ between two pictures of the display.
double changed_share(const QImage& one, const QImage& other, const QRect& area) {
    qsizetype changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) changed += one.pixel(x, y) != other.pixel(x, y) ? 1 : 0;
    }
    return static_cast<double>(changed) / (area.width() * area.height());
}

/// Whether the program that strace started is held as it enters linkat.
bool held_at_linkat(qint64 tracer) {
    QFile children{QString{"/proc/%1/task/%1/children"}.arg(tracer)};
    if (!children.open(QIODevice::ReadOnly)) return false;
    const QByteArray program = children.readAll().trimmed().split(' ').value(0);
    QFile call{"/proc/" + program + "/syscall"};
    constexpr int linkat = 265;
    return !program.isEmpty() && call.open(QIODevice::ReadOnly) &&
           call.readAll().startsWith(QByteArray::number(linkat) + ' ');
}

// The file dialog of the contacts export is gone from the screen while the export still runs: the window repaints what
// it covered before the work begins. The program is held at the last step of the export, as it puts the file in place,
// and the display is read meanwhile.
TEST(ContactsExport, TheClosedFileDialogIsGoneBeforeTheWorkEnds) {
    test::Office office{test::Office::Contents::sample};
    test::Desktop desktop;
    const QTemporaryDir pictures;
    const QString file = QFileInfo{"contacts.csv"}.absoluteFilePath();
    // The export puts its file in place by linking it under its name; strace holds it there for a while.
    QProcess& tracer = desktop.start("/usr/bin/strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=linkat", "-e",
                                                         "inject=linkat:delay_enter=8000000", "-P", file,
                                                         QFileInfo{"customercare"}.absoluteFilePath()});
    desktop.work_in("^受付対応");
    desktop.press({"ctrl+Tab", "ctrl+Tab"});
    desktop.press({"F2"});
    const QString before = pictures.filePath("before.png");
    desktop.save_picture(before);

    desktop.press({"F10"});
    desktop.work_in("^名前を付けて保存$");
    const QRect dialog = desktop.window_area();
    ASSERT_FALSE(dialog.isEmpty());
    desktop.press({"ctrl+a"});
    desktop.type(file);
    desktop.press({"Return"});
    ASSERT_TRUE(eventually([&] { return held_at_linkat(tracer.processId()); }))
        << "the export did not come to putting its file in place";
    const QString during = pictures.filePath("during.png");
    desktop.save_picture(during);
    desktop.keep_picture("during_export");

    const QImage shown{during};
    EXPECT_LT(changed_share(QImage{before}, shown, dialog & shown.rect()), 0.05)
        << "the file dialog is still on the screen";
    ASSERT_TRUE(eventually([&] { return QFileInfo{file}.size() > 0; }));
    tracer.kill();
}

}  // namespace
