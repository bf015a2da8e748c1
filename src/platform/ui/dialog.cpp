#include "platform/ui/dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>

#include "platform/ui/buttons.h"
#include "platform/ui/errors.h"

namespace ui {

Dialog::Dialog(const QString& name, const QString& title) : Window{name, title} {
    setWindowFlag(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_QuitOnClose, false);
    arrows_move_focus = false;
}

bool Dialog::run() {
    if (waiting_) return false;
    const auto forget_place = qScopeGuard([this] { corner_.reset(); });
    accepted_.reset();
    on_show();
    if (!accepted_) {
        ensure_focus();
        const QPointer<QWidget> owner = front_window();
        QEventLoop loop;
        const QScopedValueRollback waiting{waiting_, &loop};
        QApplication::setOverrideCursor(Qt::ArrowCursor);  // the caller may be showing the busy cursor
        appear_over(owner);
        if (!accepted_) loop.exec(QEventLoop::DialogExec);
        QApplication::restoreOverrideCursor();
        hide();
        windowHandle()->setTransientParent(nullptr);
        if (owner) owner->activateWindow();
    }
    on_close();
    return accepted_.value_or(false);
}

void Dialog::appear_over(QWidget* owner) {
    if (!testAttribute(Qt::WA_Resized)) adjustSize();
    const QRect desktop = (owner ? owner->screen() : screen())->availableGeometry();
    resize(size().boundedTo(desktop.size()));

    const QPoint centre = owner ? owner->frameGeometry().center() : desktop.center();
    const QPoint wanted = corner_.value_or(centre - rect().center());
    move(std::max(desktop.left(), std::min(wanted.x(), desktop.right() + 1 - frameSize().width())),
         std::max(desktop.top(), std::min(wanted.y(), desktop.bottom() + 1 - frameSize().height())));

    create();
    if (owner) windowHandle()->setTransientParent(owner->windowHandle());
    show();
    activateWindow();
}

void Dialog::finish(bool accepted) {
    if (may_close && !may_close()) return;
    accepted_ = accepted;
    if (!waiting_) return;
    hide();
    waiting_->quit();
}

Button* Dialog::cancel_button(const QString& name, const QString& caption) {
    return new Button{name, caption, [this] { reject(); }};
}

void Dialog::default_key(Key& key, const Control* control) {
    const bool enter_is_taken = qobject_cast<QPushButton*>(focus().current()) || (control && control->keeps_enter);
    if (key.is(Qt::Key_Escape) && escape_rejects) {
        key.consume();
        if (!cancel_button_) return reject();
        if (cancel_button_->isVisibleTo(this)) cancel_button_->click();
    } else if (key.is_enter() && default_button_ && !enter_is_taken) {
        key.consume();
        default_button_->click();
    } else {
        Window::default_key(key, control);
    }
}

void Dialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    guarded([this] { reject(); });
}

}  // namespace ui
