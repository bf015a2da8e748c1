#pragma once

#include <QString>
#include <QWidget>

#include "platform/system/event.h"
#include "platform/ui/key.h"

namespace ui {

class Window;

/// What every control has besides its Qt class: a name, and its part in the window's focus and keys.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    /// The focus comes in or goes out, by the user or by code. A dialog, a menu or another program raises neither.
    /// A handler that sets the focus itself ends the move there.
    Event<> on_enter;
    Event<> on_exit;
    /// After the window has seen the key, and before the control acts on it.
    Event<Key&> on_key;
    /// Enter. With a handler here Enter no longer moves on by itself: the handler calls `focus_next` when it should.
    Event<> on_return;
    Event<> on_double_click;

    /// Whether Enter, and Up and Down, are the control's own rather than the way to its neighbours.
    bool keeps_enter = false;
    bool keeps_arrows = false;

    /// Does nothing for a control that is hidden or disabled.
    void set_focus();
    /// Whether this is its window's focused control, even while the window is inactive or hidden.
    bool has_focus() const;
    /// Moves the focus on from wherever it is in this control's window.
    void focus_next();
    void set_tab_stop(bool stop);
    void set_hint(const QString& hint);

    QWidget* widget() const { return widget_; }
    /// Null until the control is placed in a window.
    Window* host() const;

    /// The control that `widget` is, or is a part of; null for a widget in no control.
    static Control* of(QWidget* widget);

protected:
    Control(QWidget* widget, const QString& name);
    virtual ~Control() = default;

    /// A container's children are controls in their own right; those of any other control are its parts.
    virtual bool is_container() const { return false; }
    /// The focus has arrived, and `on_enter` is next.
    virtual void entered() {}

private:
    friend class Focus;
    QWidget* widget_;
};

/// A part of a window that knows when the focus enters or leaves it as a whole.
class Panel : public QWidget, public Control {
public:
    explicit Panel(const QString& name) : Control{this, name} {}

protected:
    bool is_container() const override { return true; }
};

}  // namespace ui
