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

}  // namespace ui
