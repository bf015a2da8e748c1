#include <gmock/gmock.h>

#include <QApplication>
#include <iostream>

#include "platform/ui/look.h"

namespace {

/// The offscreen platform remarks on every window that it cannot raise or size.
void print_unless_offscreen_remark(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (!message.startsWith("This plugin does not support")) std::cerr << message.toStdString() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TEST_SCREEN);
    qputenv("LC_ALL", "C.UTF-8");
    qInstallMessageHandler(print_unless_offscreen_remark);
    const QApplication application{argc, argv};
    ui::apply_look();
    return RUN_ALL_TESTS();
}
