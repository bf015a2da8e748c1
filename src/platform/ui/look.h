#pragma once

class QWidget;

namespace ui {

/// Gives the application the suite's one look, whatever the desktop's theme: style, colours, fonts, and Qt's own
/// dialogs in Japanese. Qt's own questions look like the suite's messages.
void apply_look();

/// Draws a frame just inside the edge of a message, so that it stands out over a white page with or without the
/// frame of a window manager.
void give_frame(QWidget& window);

namespace message_look {
inline constexpr int margin = 24;
inline constexpr int text_size = 16;
inline constexpr int button_width = 100;
inline constexpr int button_height = 32;
}  // namespace message_look

}  // namespace ui
