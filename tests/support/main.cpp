#include <gmock/gmock.h>

#include <QApplication>

#include "platform/ui/look.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TEST_SCREEN);
    qputenv("LC_ALL", "C.UTF-8");
    const QApplication application{argc, argv};
    ui::apply_look();
    return RUN_ALL_TESTS();
}
