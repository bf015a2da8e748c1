#pragma once

#include <QString>

namespace ui {

/// Asks another program's window of exactly this title to close, as its close box would. Nothing happens when there
/// is none, or when the display is not X11.
void close_other_window(const QString& title);

}  // namespace ui
