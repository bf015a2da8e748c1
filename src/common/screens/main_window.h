#pragma once

#include <QString>
#include <functional>

#include "platform/db/connection.h"
#include "platform/db/work_file.h"
#include "platform/ui/function_keys.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"

class QLabel;

namespace common {

/// The frame of every program that works on the shared database: the function keys above its contents, and menus and a
/// status line where it has them. A program's window builds its controls in its constructor and loads in `on_show`,
/// once it is on the screen.
class MainWindow : public ui::Window {
public:
    /// A window that is also a dialog of another program has its keys where that dialog has them.
    enum class Keys { above, below };

    /// The size is a wish: the window never outgrows the screen.
    MainWindow(const QString& title, QSize size, Keys keys = Keys::above);
    /// Where nothing asks for a size, the window starts maximised.
    explicit MainWindow(const QString& title, Keys keys = Keys::above);

    db::Connection& shared() { return shared_; }
    /// For the program's work databases, which it outlives: the start hears through it what they make and lose.
    db::MakingWatch& making() { return making_; }
    ui::FunctionKeys& keys() { return keys_; }

    /// Does nothing without a status line.
    void show_status(const QString& text);

    /// Opens the manual that is named after the program, or says which file it is.
    static void open_help();

    /// What the user has changed and not registered, named as the screen names it ("受付内容"), or nothing. Closing
    /// with such a change says so and that it will be lost, and lets the user go back.
    std::function<QString()> unregistered_change;
    /// When closing with nothing pending asks 「終了しますか？」 first: most programs ask however they are closed, some
    /// only at the window's close box, as their exit key and menu command close at once, and some never.
    enum class Asks { always, at_close_box, never };
    Asks asks_before_closing = Asks::always;

    /// The program's exit key or menu command: closes as the window's close box does, but for the question above.
    void exit();

protected:
    void set_contents(const ui::layout::Item& contents, int margin = 8);
    ui::Menu& add_menu(const QString& name, const QString& caption);
    void add_status_line();

    /// F1 opens the manual and F12 exits.
    void set_help_and_exit_keys();

    /// For `on_show`: a database that cannot be reached is reported and closes the window. Returns whether to go on.
    bool connect_or_close(db::Connection& database);

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void fill_screen_if_maximised();

    ui::FunctionKeys& keys_ = *new ui::FunctionKeys{*this};

private:
    db::MakingWatch making_;
    db::Connection shared_;
    QWidget* contents_ = new QWidget;
    QLabel* status_ = nullptr;
    bool shown_before_ = false;
    bool exiting_ = false;
};

/// Asks before a window closes: with `change` named, that it is not registered and will be lost; with none, the plain
/// question unless `ask_anyway` is false. No, Esc and Enter alone go back to the window.
bool confirm_closing(const QString& change, bool ask_anyway = true);

}  // namespace common
