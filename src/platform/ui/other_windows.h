#pragma once

#include <QString>

namespace ui {

/// Asks another program's window of exactly this title to close, as its close box would. Nothing happens when there
/// is none, or when the display is not X11.
void close_other_window(const QString& title);

/// Waits until the display has done all that this program has asked of it, such as taking away a dialog that has just
/// closed: only then does a window painted at once show what the dialog covered. Nothing on another display than X11.
void catch_up_with_display();

}  // namespace ui
