#pragma once

#include <QString>

// The forms of a text that a search tries. Characters without the other form stay as they are.
namespace text {

/// "ガス　Ａ１" becomes "ｶﾞｽ A1". Hiragana have no half width.
QString to_half_width(const QString& text);

/// "ｶﾞｽ A1" becomes "ガス　Ａ１".
QString to_full_width(const QString& text);

/// "がす" becomes "ガス".
QString to_katakana(QString text);

}  // namespace text
