#include "platform/ui/desktop.h"

#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

namespace ui {
namespace {

struct Message {
    QtMsgType type;
    QByteArray category;
    QString text;
};

/// What Qt says while it looks for a display, held back until it is known whether one was found.
std::vector<Message>& held_back() {
    static std::vector<Message> messages;
    return messages;
}

void hold_back(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held_back().push_back({type, context.category, text});
        return;
    }
    // Qt's own words blame the installation, which is sound; the desktop is what is missing.
    std::cerr << "HOLVENTA はデスクトップで使うプログラムです。画面に表示できません。\n"
                 "デスクトップにログインして、その端末かメニューから起動してください。"
              << std::endl;
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

std::unique_ptr<QApplication> open_desktop(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(hold_back);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const Message& message : std::exchange(held_back(), {})) {
        previous(message.type, {nullptr, 0, nullptr, message.category.constData()}, message.text);
    }
    return application;
}

}  // namespace ui
