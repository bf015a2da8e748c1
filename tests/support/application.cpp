#include "support/application.h"

#include <fcntl.h>

#include <iostream>

#include "platform/ui/look.h"

namespace test {
namespace {

/// The offscreen platform remarks on every window that it cannot raise or size.
void print_unless_offscreen_remark(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.startsWith("This plugin does not support") || message.startsWith("QStandardPaths")) return;
    std::cerr << message.toStdString() << '\n';
}

}  // namespace

std::unique_ptr<QApplication> make_application(int& argc, char** argv) {
    // Qt reads this path as Latin-1, so a project folder with a Japanese name is reached through a descriptor.
    const int screen = open(TEST_SCREEN, O_RDONLY);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=/proc/self/fd/" + QByteArray::number(screen));
    qputenv("LC_ALL", "C.UTF-8");
    qInstallMessageHandler(print_unless_offscreen_remark);
    QApplication::setDesktopSettingsAware(false);
    auto application = std::make_unique<QApplication>(argc, argv);
    ui::apply_look();
    return application;
}

}  // namespace test
