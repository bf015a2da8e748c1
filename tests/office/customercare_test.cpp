#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "bar_on_screen.h"
#include "support/desktop.h"
#include "support/office.h"

namespace {

using test::changed_share;
using test::eventually;
using test::filled_share;

constexpr int linkat = 265;
constexpr int openat = 257;

/// customercare on the sample site, under strace, which holds it for a while as it enters one call on one path. It
/// shows the list of all contacts.
class ContactsExport : public testing::Test {
protected:
    void start(const QString& call, const QString& path) {
        tracer_ = &desktop_.start("/usr/bin/strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e",
                                                      "inject=" + call + ":delay_enter=8000000", "-P", path,
                                                      QFileInfo{"customercare"}.absoluteFilePath()});
        desktop_.work_in("^受付対応");
        window_ = desktop_.window_area();
        desktop_.press({"ctrl+Tab", "ctrl+Tab"});
        desktop_.press({"F2"});
    }

    /// Chooses the file in the export's file dialog, and gives the dialog's area.
    QRect export_to(const QString& file) {
        desktop_.press({"F10"});
        desktop_.work_in("^名前を付けて保存$");
        const QRect dialog = desktop_.window_area();
        desktop_.press({"ctrl+a"});
        desktop_.type(file);
        desktop_.press({"Return"});
        return dialog;
    }

    /// Whether the program is held as it enters the call of this number.
    bool held_at(int call_number) {
        QFile children{QString{"/proc/%1/task/%1/children"}.arg(tracer_->processId())};
        if (!children.open(QIODevice::ReadOnly)) return false;
        const QByteArray program = children.readAll().trimmed().split(' ').value(0);
        QFile call{"/proc/" + program + "/syscall"};
        return !program.isEmpty() && call.open(QIODevice::ReadOnly) &&
               call.readAll().startsWith(QByteArray::number(call_number) + ' ');
    }

    /// Of the whole display; kept under the label when pictures are wanted.
    QImage picture(const QString& label, bool kept = false) {
        const QString path = pictures_.filePath(label + ".png");
        desktop_.save_picture(path);
        if (kept) desktop_.keep_picture(label);
        return QImage{path};
    }

    /// Lets the program go on once the file is complete.
    void finish(const QString& file) {
        EXPECT_TRUE(eventually([&] { return QFileInfo{file}.size() > 0; }));
        tracer_->kill();
    }

    test::Office office_{test::Office::Contents::sample};
    test::Desktop desktop_;
    const QTemporaryDir pictures_;
    QProcess* tracer_ = nullptr;
    QRect window_;
};

// The file dialog of the contacts export is gone from the screen while the export still runs: the window repaints what
// it covered before the work begins. The program is held at the last step of the export, as it puts the file in place,
// and the display is read meanwhile.
TEST_F(ContactsExport, TheClosedFileDialogIsGoneBeforeTheWorkEnds) {
    const QString file = QFileInfo{"contacts.csv"}.absoluteFilePath();
    // The export puts its file in place by linking it under its name.
    start("linkat", file);
    const QImage before = picture("before");
    const QRect dialog = export_to(file);
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_TRUE(eventually([&] { return held_at(linkat); })) << "the export did not come to putting its file in place";
    const QImage during = picture("during_export", true);
    EXPECT_LT(changed_share(before, during, dialog & during.rect()), 0.05) << "the file dialog is still on the screen";
    finish(file);
}

// The contacts export's bar moves before the first row is written: the count and the opening of the cursor, which
// sorts the rows of a sorted list, are steps of their own. The program is held as it makes the file that the rows go
// into, and the bar on the display is read meanwhile.
TEST_F(ContactsExport, TheBarMovesBeforeTheFirstRowIsWritten) {
    const QTemporaryDir folder;
    const QString file = folder.filePath("contacts.csv");
    // The rows go into a file without a name in the folder, which is named only once it is complete.
    start("openat", folder.path());
    const QImage before = picture("before");
    export_to(file);
    ASSERT_TRUE(eventually([&] { return held_at(openat); })) << "the export did not come to making its file";
    const QImage during = picture("before_the_rows", true);
    const double filled = filled_share(before, during, window_ & during.rect());
    EXPECT_GT(filled, 0.05) << (filled < 0 ? "no bar is shown" : "the bar stands at its start");
    finish(file);
}

}  // namespace
