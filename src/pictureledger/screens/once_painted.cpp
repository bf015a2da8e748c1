#include "pictureledger/screens/once_painted.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "platform/ui/errors.h"

namespace pictureledger {
namespace {

/// What the user does to a window. An input method types without key presses.
bool is_users_action(const QEvent& event) {
    static constexpr QEvent::Type actions[] = {QEvent::ShortcutOverride,
                                               QEvent::Shortcut,
                                               QEvent::KeyPress,
                                               QEvent::InputMethod,
                                               QEvent::MouseButtonPress,
                                               QEvent::MouseButtonDblClick,
                                               QEvent::Wheel,
                                               QEvent::TouchBegin,
                                               QEvent::DragEnter,
                                               QEvent::Drop};
    return std::ranges::find(actions, event.type()) != std::end(actions);
}

}  // namespace

OncePainted::OncePainted(ui::Window& window, std::function<void()> action)
    : QObject{&window}, window_{window}, action_{std::move(action)} {
    // The filter installed last sees an event first: before the window routes a key.
    qApp->installEventFilter(this);
}

bool OncePainted::eventFilter(QObject* receiver, QEvent* event) {
    // A key or click of the window system comes to the window before it goes to the widget that it is for.
    const bool to_window = receiver->isWidgetType() ? static_cast<QWidget*>(receiver)->window() == &window_
                                                    : receiver == window_.windowHandle();
    if (!to_window) return false;
    if (is_users_action(*event)) {
        run();
    } else if (event->type() == QEvent::Paint && !std::exchange(painted_, true)) {
        // Queued, it comes once the painting has reached the screen.
        QMetaObject::invokeMethod(this, &OncePainted::run, Qt::QueuedConnection);
    }
    return false;
}

void OncePainted::run() {
    const std::function<void()> action = std::exchange(action_, {});
    qApp->removeEventFilter(this);
    deleteLater();
    if (action && window_.isVisible()) ui::guarded(action);
}

}  // namespace pictureledger
