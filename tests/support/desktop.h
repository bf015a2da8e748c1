#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "support/patience.h"

namespace test {

/// A virtual X display on which the real executables run and get real keys and clicks.
/// Whatever does not happen in time is an exception.
class Desktop {
public:
    explicit Desktop(QSize size = {1366, 768});
    ~Desktop();

    const QString& display() const { return display_; }
    /// For the programs started after it, in addition to this process's own environment.
    void set_environment(const QString& name, const QString& value) { added_.insert(name, value); }

    /// Starts an executable, by default one of the working folder. It ends with the desktop at the latest.
    QProcess& start(const QString& program, const QStringList& arguments = {});
    /// The same from another folder, which is its working folder: a program folder of another PC.
    QProcess& start_in(const QString& folder, const QString& program, const QStringList& arguments = {});

    /// Waits for a window whose title matches, and gives it the keyboard and the mouse once its program waits for
    /// them, having loaded.
    void work_in(const QString& title_pattern);
    /// The same for pictures and places alone, at once, whatever its program is doing.
    void look_at(const QString& title_pattern);
    bool shows(const QString& title_pattern);
    /// The same for a window that shows now, if one does: a question may close just as it is looked at.
    bool work_in_if_shown(const QString& title_pattern);
    void wait_until_closed(const QString& title_pattern);
    /// Presses the key until the window has closed: without a window manager a key that comes just as a window
    /// appears is now and then lost.
    void dismiss(const QString& title_pattern, const QString& key = "Return");
    /// Presses the key until a window whose title matches has opened, and works in it: the same holds for a key that
    /// comes just as the window that it is pressed in appears, all the more on a busy machine.
    void open_with(const QString& key, const QString& title_pattern);
    /// The title of the window that lies on top of all others.
    QString top_title();
    /// Of the window being worked in, without a frame: there is no window manager.
    QSize window_size();
    /// Where it lies on the display, and its size.
    QRect window_area();

    /// Key names as xdotool takes them: "F3", "shift+F4", "Return".
    void press(const QStringList& keys);
    /// "\n" is Enter and "\t" is Tab.
    void type(const QString& text);
    /// At a place in the window being worked in.
    void click(int x, int y, int times = 1);
    /// Asks the window being worked in to close, as a click on its close box does.
    void close_window();
    /// Of the whole display.
    void save_picture(const QString& path);
    /// The display as it is at this moment, settled or not.
    QImage picture();
    /// The display once it shows what `wanted` looks for, in two pictures in a row that agree; a null picture when it
    /// does not in time.
    QImage picture_once(const std::function<bool(const QImage&)>& wanted);
    /// The display once two pictures in a row agree: X reports a window before it is painted.
    QImage settled_picture() {
        return picture_once([](const QImage&) { return true; });
    }
    /// The same into `HOLVENTA_PICTURES`, named after the running test, when pictures are wanted.
    void keep_picture(const QString& label);

private:
    QString run(const QString& tool, const QStringList& arguments);
    QString find_window(const QString& title_pattern);

    QProcess server_;
    QString display_;
    QString window_;
    QProcessEnvironment added_;
    std::vector<std::unique_ptr<QProcess>> programs_;
};

/// The share of the pixels of an area that differ between two pictures of the display.
double changed_share(const QImage& one, const QImage& other, const QRect& area);

/// Whether a program waits in its event loop, for the display or for a time, with nothing else to do. Also when it
/// has ended.
bool waits_for_events(qint64 program);

/// The process id of the program that strace started, as the tracer's child; 0 when there is none.
qint64 traced_program(qint64 tracer);

/// Whether the program that strace started, as the tracer's child, is held as it enters the system call of this
/// number, which strace's `inject=...:delay_enter` holds it at.
bool held_in_call(qint64 tracer, int call);

/// The text of a PDF file as `pdftotext` lays it out, a line of text for each line of the page; empty when it is no
/// PDF.
QString pdf_text(const QString& path);

}  // namespace test
