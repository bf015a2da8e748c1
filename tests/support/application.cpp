#include "support/application.h"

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
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TEST_SCREEN);
    qputenv("LC_ALL", "C.UTF-8");
    qInstallMessageHandler(print_unless_offscreen_remark);
    QApplication::setDesktopSettingsAware(false);
    auto application = std::make_unique<QApplication>(argc, argv);
    ui::apply_look();
    return application;
}

}  // namespace test
