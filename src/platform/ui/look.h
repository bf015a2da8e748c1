#pragma once

namespace ui {

/// Gives the application the suite's one look, whatever the desktop's theme: style, colours, fonts, and Qt's own
/// dialogs in Japanese.
void apply_look();

}  // namespace ui
