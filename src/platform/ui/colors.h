#pragma once

#include <QColor>

class QWidget;

namespace ui {

/// A colour as layout files hold it: 0x00BBGGRR, or a negative number for a colour of the desktop.
QColor color(int value);

namespace colors {
inline constexpr QColor window{255, 255, 255};
inline constexpr QColor button_face{240, 240, 240};
inline constexpr QColor inactive_border{244, 247, 252};
inline constexpr QColor info{255, 255, 225};
inline constexpr QColor highlight{0, 120, 215};
inline constexpr QColor focus_tint{255, 210, 233};
inline constexpr QColor black{0, 0, 0};
inline constexpr QColor gray{128, 128, 128};
inline constexpr QColor silver{192, 192, 192};
inline constexpr QColor red{255, 0, 0};
inline constexpr QColor maroon{128, 0, 0};
inline constexpr QColor green{0, 128, 0};
inline constexpr QColor blue{0, 0, 255};
inline constexpr QColor navy{0, 0, 128};
inline constexpr QColor yellow{255, 255, 0};
inline constexpr QColor aqua{0, 255, 255};
inline constexpr QColor sky_blue{166, 202, 240};
}  // namespace colors

void set_text_color(QWidget* widget, QColor color);
/// The ground of a label or panel, the face of a button, or the inside of a memo or combo box.
void set_background(QWidget* widget, QColor color);

}  // namespace ui
