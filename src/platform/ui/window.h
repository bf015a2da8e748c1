#pragma once

#include <QWidget>
#include <functional>

#include "platform/system/event.h"
#include "platform/ui/focus.h"
#include "platform/ui/key.h"

namespace ui {

class Control;

/// A main window or a dialog: it owns its focus, and sees every key before its controls do.
///
/// A key goes to `on_key`, `on_command_key`, the focused control's `on_key` and `on_return`, then moves the focus if it
/// is such a key, and at last reaches the widget, unless somebody consumes it on the way.
class Window : public QWidget {
public:
    Window(const QString& name, const QString& title);

    /// At every showing: a window that `open` shows has been painted on the display by then, a dialog has not appeared
    /// yet. The window loads here; keys and clicks wait until it is done.
    Event<> on_show;
    Event<> on_close;
    /// Asked before the window closes.
    std::function<bool()> may_close;

    Event<Key&> on_key;
    /// The keys that `on_key` has neither consumed nor left to the control. The function keys listen here.
    Event<Key&> on_command_key;
    /// A key is released, or the window can no longer tell whether one is held.
    Event<> on_key_release;

    bool enter_moves_focus = true;
    bool arrows_move_focus = true;

    Focus& focus() { return focus_; }

    /// Shows the window, painted, and then runs `on_show`. Returns whether it is open, as `on_show` may close it again.
    bool open();
    /// Closes without asking `may_close`.
    void close_unasked();

    /// The screen position at an offset from the window's top-left corner, for placing dialogs.
    QPoint at(int x, int y) const { return pos() + QPoint{x, y}; }

protected:
    /// The keys that nobody has consumed, before the widget gets them.
    virtual void default_key(Key& key, const Control* control);

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    void ensure_focus();

private:
    class InputFilter;
    void route(Key& key);

    Focus focus_{*this};
    bool closed_ = false;
};

/// A place and size for `window` that a file gave, which may come from a larger screen or be edited: kept whole on the
/// screen that it would be on.
QRect on_screen(const QRect& wanted, const QWidget& window);

/// Shows a top-level window and paints it on the display before going on, for work that holds up the events
/// meanwhile: keys and clicks stay queued. Where the display is slow to map it, it waits only a moment.
void show_painted(QWidget& window);

/// Puts what a dialog that has just closed uncovered of `window` on the display at once, for work that holds up the
/// events meanwhile: keys and clicks stay queued. Only what is due is painted; the rest of the window's picture is
/// given to the display again as it is, wherever the display has not yet asked for it.
void show_uncovered(QWidget& window);

/// The dialog in front, else the main window; null while nothing is shown.
QWidget* front_window();

}  // namespace ui
