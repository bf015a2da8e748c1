#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Code page 932, the character set of the databases and of every text file.
namespace text {

/// Replaces what input methods type (〜 − ¥ ‾ — ‖ ¢ £ ¬) by the look-alikes that the code page has.
QString fold(QString text);

/// Whether the code page has every character of the folded text.
bool is_encodable(QStringView text);

/// The text with "?" for each character that the code page lacks.
QString made_encodable(QString text);

/// The bytes of the folded text. Throws a Failure that names the first character the code page lacks.
QByteArray encode(QStringView text);

/// Bytes that stand for no character read as "・".
QString decode(QByteArrayView bytes);

/// None where a byte stands for no character, as in a text cut inside one, or in what is no text in the code page;
/// `stop` is then where that byte stands.
std::optional<QString> decode_whole(QByteArrayView bytes, qsizetype& stop);

/// The length in bytes, which is also the width in half-width cells.
int byte_width(QStringView text);

/// The longest beginning that fits into `bytes`; a character is never split.
QString cut_bytes(const QString& text, int bytes);

/// The longest beginning that fits into `pixels` in a 16-pixel fixed-pitch font. It is counted, not measured, so that
/// stored texts do not depend on the fonts installed.
QString cut_pixels(const QString& text, int pixels);

/// The first line that a word-wrapping box of this outer width shows in that font. It ends before a line break; a line
/// that is too wide ends after the last blank that fits, or without one after the last character that does.
QString first_display_line(const QString& text, int box_pixels);

/// Blanks are added after, or before, the text until it is `bytes` wide. A wider text stays whole.
QString pad_right(const QString& text, int bytes);
QString pad_left(const QString& text, int bytes);

}  // namespace text
