#include "common/screens/program.h"

#include <QApplication>

#include "common/screens/main_window.h"
#include "common/store/login_file.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/single_instance.h"
#include "platform/ui/errors.h"
#include "platform/ui/look.h"
#include "platform/ui/messages.h"

namespace common {
namespace {

void bring_to_front(QWidget& main_window) {
    main_window.setWindowState(main_window.windowState() & ~Qt::WindowMinimized);
    main_window.raise();
    if (QWidget* front = ui::front_window()) {
        front->raise();
        front->activateWindow();
    }
}

void refuse_without_login() {
    ui::inform("ログインしていません。\n営業アシストでログインしてから起動してください。");
}

/// Anybody can write a login file, so only one that the staff master proves lets a program in.
bool admits_login(ui::Window& window) {
    auto* frame = dynamic_cast<MainWindow*>(&window);
    bool admitted = false;
    if (!frame || !ui::guarded([&] { admitted = login_in_force(frame->shared()).has_value(); })) return false;
    if (!admitted) refuse_without_login();
    return admitted;
}

}  // namespace

QString product_title(const QString& built_in) {
    return sys::read_lines("pro_title.inf").value_or(QStringList{}).value(0, built_in);
}

int run_program(int argc, char** argv, const QString& name, Login login,
                const std::function<std::unique_ptr<ui::Window>()>& make_window) {
    // The programs have their own look; loading the desktop's theme would only slow their start.
    QApplication::setDesktopSettingsAware(false);
    const QApplication application{argc, argv};
    ui::apply_look();
    if (login == Login::required && !login_file_exists()) {
        refuse_without_login();
        return 1;
    }

    sys::SingleInstance instance{name};
    if (!instance.is_first()) return 1;

    std::unique_ptr<ui::Window> window;
    const bool made = ui::guarded([&] {
        sys::make_folder_path("..\\LOCAL");
        window = make_window();
    });
    if (!made || (login == Login::required && !admits_login(*window))) return 1;

    instance.on_second_start = [&] { bring_to_front(*window); };
    return window->open() ? QApplication::exec() : 0;
}

}  // namespace common
