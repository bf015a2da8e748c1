#include "common/screens/main_window.h"

#include <QLayout>
#include <QScopedValueRollback>
#include <QScreen>
#include <utility>

#include "common/store/databases.h"
#include "common/store/shared_schema.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/text/failure.h"
#include "platform/ui/errors.h"
#include "platform/ui/label.h"
#include "platform/ui/messages.h"

namespace common {

using namespace ui::keys;
using namespace ui::layout;

MainWindow::MainWindow(const QString& title, QSize size, Keys keys)
    : Window{"Form1", title}, shared_{shared_database()} {
    // The window's controls are made while the engine attaches, which takes about as long.
    shared_.connect_ahead();
    require_shared_schema(shared_);
    constexpr QSize window_frame{8, 40};
    resize(size.boundedTo(screen()->availableSize() - window_frame));
    if (keys == Keys::above) {
        Column{&keys_, Grow{contents_}}.spacing(0).fill(this, 0);
    } else {
        Column{Grow{contents_}, &keys_}.spacing(0).fill(this, 0);
    }
    may_close = [this] {
        const bool asks =
            asks_before_closing == Asks::always || (asks_before_closing == Asks::at_close_box && !exiting_);
        return confirm_closing(unregistered_change ? unregistered_change() : QString{}, asks);
    };
}

MainWindow::MainWindow(const QString& title, Keys keys) : MainWindow{title, {1280, 728}, keys} {
    setWindowState(Qt::WindowMaximized);
}

void MainWindow::showEvent(QShowEvent* event) {
    fill_screen_if_maximised();
    // The loads of the first showing end the program's start, after the handlers of the window itself.
    if (!std::exchange(shown_before_, true)) on_show += [this] { shared_.set_in_use(); };
    Window::showEvent(event);
}

void MainWindow::changeEvent(QEvent* event) {
    // Loading may maximise a window that is on the screen already.
    if (event->type() == QEvent::WindowStateChange && isVisible()) fill_screen_if_maximised();
    Window::changeEvent(event);
}

void MainWindow::fill_screen_if_maximised() {
    // Where no window manager maximises the window, it fills the screen all the same.
    if (isMaximized()) setGeometry(screen()->availableGeometry());
}

void MainWindow::exit() {
    const QScopedValueRollback exiting{exiting_, true};
    close();
}

void MainWindow::show_status(const QString& text) {
    if (status_) status_->setText(text);
}

void MainWindow::open_help() {
    const QString manual = sys::program_name().toUpper() + ".PDF";
    const bool asked =
        sys::open_document(manual, [manual] { ui::show_error("「" + manual + "」を開くプログラムがありません。"); });
    if (!asked && !sys::file_exists(manual))
        throw Failure{"プログラムフォルダーにヘルプファイル「" + manual + "」がありません。"};
    if (!asked) throw Failure{"「" + manual + "」を開けません。"};
}

bool confirm_closing(const QString& change, bool ask_anyway) {
    if (!change.isEmpty()) {
        return ui::confirm(
            change + "の変更が登録されていません。\n終了すると、この変更は失われます。\n\n終了しますか？",
            ui::Default::no);
    }
    return !ask_anyway || ui::confirm("終了しますか？");
}

void MainWindow::set_contents(const Item& contents, int margin) {
    contents.fill(contents_, margin);
}

ui::Menu& MainWindow::add_menu(const QString& name, const QString& caption) {
    return ui::add_menu(*this, name, caption);
}

void MainWindow::add_status_line() {
    status_ = ui::note({});
    status_->setObjectName("StatusBar1");
    status_->setContentsMargins(8, 0, 8, 3);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);  // a long hint must not widen the window
    layout()->addWidget(status_);
}

void MainWindow::set_help_and_exit_keys() {
    keys_.set(F1, "Ｈｅｌｐ", open_help);
    keys_.set(F12, "終　了", [this] { exit(); });
}

bool MainWindow::connect_or_close(db::Connection& database) {
    if (ui::guarded([&] { database.connect(); })) return true;
    close();
    return false;
}

}  // namespace common
