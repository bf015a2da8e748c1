#pragma once

#include <QFont>
#include <QString>

namespace ui {

// The four families that screens and printed forms name. Those without "p_" have a fixed pitch: a full-width
// character is as wide as the font is high, and a half-width one half of that.
inline const QString gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString p_gothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString mincho = QStringLiteral("ＭＳ 明朝");
inline const QString p_mincho = QStringLiteral("ＭＳ Ｐ明朝");

/// Lets the IPA fonts, which have the same pitch, stand in for the families above where those are not installed.
/// Calling it again does nothing.
void install_fonts();

QFont font(const QString& family, int pixel_size, bool bold = false);

/// The family of data where a form names none, on the screen and on paper.
inline const QString& data_family = mincho;

/// Where a form names no font of its own: what users type and read. Grids show it at 16 pixels; fields take the
/// captions' size, so that a row of captions and fields keeps its height.
QFont data_font(int pixel_size = 16);
/// And the words around it: captions, buttons, tabs and menus.
QFont caption_font();

}  // namespace ui
