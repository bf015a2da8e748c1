#pragma once

#include <QKeyEvent>

namespace ui {

/// A pressed key on its way from the window to the focused control.
class Key {
public:
    explicit Key(const QKeyEvent& event)
        : code_{normalised(event.key())}, modifiers_{event.modifiers()}, text_{event.text()} {}

    /// Both Enter keys are `Qt::Key_Return`, and Shift+Tab is `Qt::Key_Tab`.
    int code() const { return code_; }
    bool is(Qt::Key code) const { return code_ == code; }
    bool is_enter() const { return code_ == Qt::Key_Return; }
    /// Whether it types something; Enter and Backspace count.
    bool is_character() const { return !text_.isEmpty() && !is(Qt::Key_Delete) && !is(Qt::Key_Tab); }
    const QString& text() const { return text_; }
    bool shift() const { return modifiers_.testFlag(Qt::ShiftModifier); }
    bool control() const { return modifiers_.testFlag(Qt::ControlModifier); }
    bool alt() const { return modifiers_.testFlag(Qt::AltModifier); }

    /// Nobody else gets the key.
    void consume() { consumed_ = true; }
    bool is_consumed() const { return consumed_; }

    /// The key is for the control alone: it presses no function key and does not move the focus.
    void leave_to_control() { left_to_control_ = true; }
    bool is_left_to_control() const { return left_to_control_; }

private:
    static int normalised(int code) {
        if (code == Qt::Key_Enter) return Qt::Key_Return;
        return code == Qt::Key_Backtab ? Qt::Key_Tab : code;
    }

    int code_;
    Qt::KeyboardModifiers modifiers_;
    QString text_;
    bool consumed_ = false;
    bool left_to_control_ = false;
};

}  // namespace ui
