#include "common/screens/program.h"

#include <QApplication>

#include "common/store/login_file.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/single_instance.h"
#include "platform/ui/errors.h"
#include "platform/ui/look.h"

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

}  // namespace

QString product_title(const QString& built_in) {
    return sys::read_lines("pro_title.inf").value_or(QStringList{}).value(0, built_in);
}

int run_program(int argc, char** argv, const QString& name, Login login,
                const std::function<std::unique_ptr<ui::Window>()>& make_window) {
    // The programs have their own look; loading the desktop's theme would only slow their start.
    QApplication::setDesktopSettingsAware(false);
    const QApplication application{argc, argv};
    if (login == Login::required && !login_file_exists()) return 1;

    sys::SingleInstance instance{name};
    if (!instance.is_first()) return 1;

    ui::apply_look();
    std::unique_ptr<ui::Window> window;
    const bool made = ui::guarded([&] {
        sys::make_folder_path("..\\LOCAL");
        window = make_window();
    });
    if (!made) return 1;

    instance.on_second_start = [&] { bring_to_front(*window); };
    return window->open() ? QApplication::exec() : 0;
}

}  // namespace common
