#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "bar_on_screen.h"
#include "support/desktop.h"
#include "support/office.h"

namespace {

using test::eventually;

constexpr int pwrite64 = 18;
constexpr int openat = 257;
/// The calls that put a file in its place, from x86-64's table.
constexpr int renames[] = {82, 264, 265, 316};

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

/// While it lives, the program is held a while as it enters each of the calls named, such as "pwrite64", on the
/// file or folder at `path`.
class Hold {
public:
    Hold(qint64 program, const QString& calls, const QString& path, int delay_ms) {
        const QString inject = QString{"inject=%1:delay_enter=%2"}.arg(calls).arg(delay_ms * 1000);
        tracer_.start("/usr/bin/strace", {"-qq", "-o", "/dev/null", "-e", "trace=" + calls, "-e", inject, "-P", path,
                                          "-p", QString::number(program)});
        traced_ = eventually([&] { return traced(program); });
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() {
        tracer_.kill();
        tracer_.waitForFinished();
    }

    /// Whether the program could be traced.
    bool holds() const { return traced_; }

private:
    QProcess tracer_;
    bool traced_ = false;
};

/// salesassist started, with its list of customers by category loaded, as it looks then.
class CustomerList : public testing::Test {
protected:
    CustomerList() : program{desktop.start("salesassist").processId()} {
        // Its first start on the PC registers the default funding plan, and says so.
        desktop.work_in("^確認$");
        desktop.dismiss("^確認$");
        desktop.work_in("^営業支援システム");
        desktop.click(565, 63);  // 顧客情報一覧
        desktop.work_in("^営業支援システム");
        desktop.click(194, 97);  // 区分別顧客情報一覧
        desktop.work_in("^営業支援システム");
        desktop.press({"F2"});
        desktop.work_in("^営業支援システム");
        window = desktop.window_area();
        before = desktop.picture();
    }

    test::Office office{test::Office::Contents::sample};
    test::Desktop desktop;
    const qint64 program;
    QRect window;
    QImage before;
};

// The labels of the customers listed are made under the list's bar once the printer is chosen. The program is held as
// it first writes the labels into its work database, and the display is read meanwhile: the printer dialog is gone
// from it, and the bar has moved. Without a printer they are then saved as a PDF file of one page, too short for a
// bar: held as it puts the file in its place, once written, the file dialog is gone from the display as well.
TEST_F(CustomerList, TheClosedDialogsAreGoneWhileTheLabelsAreMadeAndSaved) {
    desktop.keep_picture("before");
    desktop.click(1307, 142);  // ラベル印刷
    desktop.work_in("^プリンター");
    const QRect dialog = desktop.window_area();
    ASSERT_FALSE(dialog.isEmpty());

    // From now on each write to its work database is held a while.
    std::optional<Hold> writes{std::in_place, program, "pwrite64", QFileInfo{"SOVAN.fdb"}.absoluteFilePath(), 1000};
    ASSERT_TRUE(writes->holds()) << "the program could not be traced";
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
    writes.reset();

    if (desktop.shows("^確認$")) desktop.dismiss("^確認$");  // 代わりにPDFファイルに保存しますか？
    desktop.work_in("^名前を付けて保存$");
    const QRect file_dialog = desktop.window_area();
    const QString pdf = QFileInfo{"labels.pdf"}.absoluteFilePath();
    const Hold saves{program, "rename,renameat,renameat2,linkat", pdf, 1000};
    ASSERT_TRUE(saves.holds()) << "the program could not be traced";
    desktop.press({"ctrl+a"});
    desktop.type(pdf);
    desktop.press({"Return"});
    const auto renaming = [&] {
        return std::ranges::any_of(renames, [&](int call) { return held_in(program, call); });
    };
    ASSERT_TRUE(eventually(renaming)) << "the file was not saved";
    const QImage saving = desktop.picture();
    desktop.keep_picture("saving");
    EXPECT_LT(test::changed_share(before, saving, file_dialog & saving.rect()), 0.05)
        << "the file dialog is still on the screen";
}

// The CSV file of the customer list moves its bar before the first row: the count and the opening of its cursor, which
// sorts the rows of a sorted list, are steps of their own. The program is held as it makes the file that the rows go
// into, and the bar on the display is read meanwhile.
TEST_F(CustomerList, TheCustomerFileMovesItsBarBeforeTheFirstRow) {
    desktop.click(1206, 142);  // CSVファイル出力
    desktop.work_in("^名前を付けて保存$");

    // The rows go into a file without a name in the folder, which is named only once it is complete.
    const QTemporaryDir folder;
    std::optional<Hold> opening{std::in_place, program, "openat", folder.path(), 3000};
    ASSERT_TRUE(opening->holds()) << "the program could not be traced";
    desktop.press({"ctrl+a"});
    desktop.type(folder.filePath("customers.csv"));
    desktop.press({"Return"});
    ASSERT_TRUE(eventually([&] { return held_in(program, openat) && !desktop.shows("^名前を付けて保存$"); }))
        << "the export did not come to making its file";
    // The display shows what the program drew a moment after it drew it: it is read for as long as the program is held.
    double filled = -1;
    eventually([&] {
        const QImage during = desktop.picture();
        filled = test::filled_share(before, during, window & during.rect());
        return filled > 0.05 || !held_in(program, openat);
    });
    desktop.keep_picture("before_the_rows");
    EXPECT_GT(filled, 0.05) << (filled < 0 ? "no bar is shown" : "the bar stands at its start");
    opening.reset();
    EXPECT_TRUE(eventually([&] { return QFileInfo{folder.filePath("customers.csv")}.size() > 0; }));
}

}  // namespace
