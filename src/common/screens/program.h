#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/window.h"

namespace common {

/// Whether a program starts only while somebody is logged in.
enum class Login { required, not_required };

/// How a program starts.
struct Start {
    Login login = Login::required;
};

/// What the first start on a PC of a program with this main window makes, which a bar counts over the window: the
/// files of its work databases, and the definitions that its loading runs in them. A window that makes work databases
/// gives the number as its `first_start_steps`, beside them; a test holds every program's number to what it makes.
template <typename MainWindow>
constexpr int first_start_steps_of = [] {
    if constexpr (requires { MainWindow::first_start_steps; }) return int{MainWindow::first_start_steps};
    return 0;
}();

/// A `Failure` that names the file of a program, such as "finishtable.exe", unless it is in the program folder: the
/// office can put its own program there.
void require_companion(const QString& file);
/// Starts a program of the program folder. One that is not there is named as by `require_companion`.
void start_companion(const QString& file);

/// Shows the web page of the video manuals that the setting `web_address` names.
void open_video_manual();

/// The product's name for a window title: the first line of "pro_title.inf", or else `built_in`.
QString product_title(const QString& built_in);

/// Starts a program and runs it to its end. Gives the exit code: 1 when nobody is logged in on this PC, when the
/// program runs already (that one then comes to the front), or when its window could not be made. A program that needs
/// the login has a `MainWindow`, on whose shared database the login is checked.
/// The window is on the screen before it loads, and a first start on a PC counts `first_start_steps` on its bar.
int run_program(int argc, char** argv, const QString& name, const Start& start, int first_start_steps,
                const std::function<std::unique_ptr<ui::Window>()>& make_window);

template <typename MainWindow>
int run_program(int argc, char** argv, const QString& name, const Start& start = {}) {
    return run_program(argc, argv, name, start, first_start_steps_of<MainWindow>,
                       [] { return std::make_unique<MainWindow>(); });
}

}  // namespace common
