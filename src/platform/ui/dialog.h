#pragma once

#include <QEventLoop>
#include <optional>

#include "platform/ui/window.h"

class QAbstractButton;

namespace ui {

class Button;

/// A modal window. It is made once and shown as often as needed, so it keeps its contents in between.
/// Up and Down do not move the focus here unless `arrows_move_focus` is set.
class Dialog : public Window {
public:
    Dialog(const QString& name, const QString& title);

    /// Shows the dialog and waits. Returns whether it was accepted. A failure of `on_show` reaches the caller.
    bool run();
    /// Both also work from `on_show`, and then the dialog never appears.
    void accept() { finish(true); }
    void reject() { finish(false); }

    /// Where the top-left corner goes at the next showing, as far as the screen allows. Otherwise the dialog is centred
    /// on the window in front.
    void place_at(QPoint corner) { corner_ = corner; }

    /// Off where Escape belongs to a grid that is being edited, or the dialog ends by a function key.
    bool escape_rejects = true;
    /// Escape clicks this button instead, or does nothing while it is hidden.
    void set_cancel_button(QAbstractButton* button) { cancel_button_ = button; }
    /// Enter clicks this button instead of moving the focus.
    void set_default_button(QAbstractButton* button) { default_button_ = button; }

protected:
    /// What the caller has asked for with `place_at`.
    std::optional<QPoint> wanted_place() const { return corner_; }

    /// A "キャンセル" button that rejects the dialog.
    Button* cancel_button(const QString& name, const QString& caption = "キャンセル");

    void default_key(Key& key, const Control* control) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void finish(bool accepted);
    void appear_over(QWidget* owner);

    std::optional<QPoint> corner_;
    std::optional<bool> accepted_;
    QEventLoop* waiting_ = nullptr;
    QAbstractButton* cancel_button_ = nullptr;
    QAbstractButton* default_button_ = nullptr;
};

}  // namespace ui
