#include "platform/ui/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/ui/control.h"
#include "platform/ui/errors.h"
#include "platform/ui/other_windows.h"

namespace ui {
namespace {

/// On a button a letter types nothing, so it presses the button whose caption marks it, without Alt.
bool press_by_letter(const QWidget& window, const Key& key) {
    if (key.text().size() != 1 || !key.text().front().isLetter()) return false;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&window) && button->text().contains('&' + key.text(), Qt::CaseInsensitive)) {
            button->click();
            return true;
        }
    }
    return false;
}

}  // namespace

/// Hands the keys and focus changes of the whole application to the windows they belong to.
class Window::InputFilter : public QObject {
public:
    static void install() {
        static const QString name = "window input filter";
        if (qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
        auto* filter = new InputFilter;
        filter->setObjectName(name);
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusIn) return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        auto* window = widget ? dynamic_cast<Window*>(widget->window()) : nullptr;
        // A key that a widget ignores comes by again for each of its parents.
        if (!window || widget != (window->focusWidget() ? window->focusWidget() : window)) return false;

        if (type == QEvent::KeyPress) {
            Key key{*static_cast<QKeyEvent*>(event)};
            return !guarded([&] { window->route(key); }) || key.is_consumed();
        }
        guarded([&] { type == QEvent::FocusIn ? window->focus_.follow(widget) : window->on_key_release(); });
        return false;
    }
};

Window::Window(const QString& name, const QString& title) {
    setObjectName(name);
    setWindowTitle(title);
    InputFilter::install();
}

bool Window::open() {
    closed_ = false;
    show_painted(*this);
    activateWindow();
    guarded([this] {
        on_show();
        ensure_focus();
    });
    return !closed_;
}

void Window::close_unasked() {
    const QScopedValueRollback unasked{may_close, std::function<bool()>{}};
    close();
}

void Window::ensure_focus() {
    if (!focus_.current()) focus_.move_into(this);
}

void Window::route(Key& key) {
    on_key(key);
    if (!key.is_consumed() && !key.is_left_to_control()) on_command_key(key);
    if (key.is_consumed()) return;

    Control* control = Control::of(focus_.current());
    if (control) {
        control->on_key(key);
        if (!key.is_consumed() && key.is_enter() && control->on_return.is_handled()) {
            key.consume();
            control->on_return();
        }
    }
    if (!key.is_consumed() && !key.is_left_to_control()) default_key(key, control);
}

void Window::default_key(Key& key, const Control* control) {
    if (key.alt() || key.control()) return;
    auto* button = qobject_cast<QAbstractButton*>(focus_.current());
    const bool arrow = key.is(Qt::Key_Up) || key.is(Qt::Key_Down);

    if (key.is_enter() && button && !button->isCheckable()) {
        key.consume();
        button->click();
    } else if (key.is_enter() && enter_moves_focus && !(control && control->keeps_enter)) {
        key.consume();
        focus_.next();
    } else if (arrow && arrows_move_focus && !(control && control->keeps_arrows)) {
        key.consume();
        key.is(Qt::Key_Down) ? focus_.next() : focus_.previous();
    } else if (button && press_by_letter(*this, key)) {
        key.consume();
    }
}

void Window::closeEvent(QCloseEvent* event) {
    bool allowed = !may_close;
    if (may_close) guarded([&] { allowed = may_close(); });
    event->setAccepted(allowed);
    if (allowed && !std::exchange(closed_, true)) guarded([this] { on_close(); });
}

void Window::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) guarded([this] { on_key_release(); });
    QWidget::changeEvent(event);
}

bool Window::focusNextPrevChild(bool next) {
    guarded([&] { next ? focus_.next() : focus_.previous(); });
    return true;
}

void show_painted(QWidget& window) {
    // How long the display may take to map a window before painting goes on regardless.
    constexpr int mapping_ms = 200;
    window.show();
    // The display maps a window only when asked through the event queue.
    QElapsedTimer waited;
    waited.start();
    while (window.windowHandle() && !window.windowHandle()->isExposed() && !waited.hasExpired(mapping_ms)) {
        catch_up_with_display();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    window.repaint();
    catch_up_with_display();
}

void show_uncovered(QWidget& window) {
    catch_up_with_display();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QEvent paint_due{QEvent::UpdateRequest};
    QApplication::sendEvent(&window, &paint_due);
    if (QBackingStore* picture = window.backingStore(); picture && window.windowHandle())
        picture->flush(QRegion{window.rect()}, window.windowHandle());
}

QWidget* front_window() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && dynamic_cast<Window*>(widget)) return widget;
    }
    return nullptr;
}

QRect on_screen(const QRect& wanted, const QWidget& window) {
    const QScreen* screen = QGuiApplication::screenAt(wanted.topLeft());
    const QRect desktop = (screen ? screen : window.screen())->availableGeometry();
    const QSize size = wanted.size().expandedTo(window.minimumSizeHint()).boundedTo(desktop.size());
    return {std::clamp(wanted.left(), desktop.left(), desktop.right() + 1 - size.width()),
            std::clamp(wanted.top(), desktop.top(), desktop.bottom() + 1 - size.height()), size.width(), size.height()};
}

}  // namespace ui
