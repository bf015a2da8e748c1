#pragma once

#include <QString>
#include <optional>

// Numbers to and from text. None of it depends on the locale.
namespace text {

/// An amount as people write it: commas, blanks and double quotes are ignored, "▲" is a minus. Unreadable text is 0.
double text_to_double(QString text);

/// A whole number and nothing else, after optional blanks and a sign: "1,200", "35.5" and "12 " are none.
/// After "0x" stand up to 32 bits in hexadecimal, as layout files write their colours.
std::optional<int> parse_int(const QString& text);
int int_or(const QString& text, int fallback = 0);

/// ASCII digits with an optional sign, point and exponent; blanks may stand around them.
std::optional<double> parse_double(const QString& text);

/// Writes a number after a pattern such as "#,###" or "#,##0.00;-#,##0.00;#".
///
/// "0" is a digit, "#" a digit unless it is a needless zero (so "#,###" writes 0 as nothing), "." the point, which is
/// left out when no digit follows, and a "," anywhere groups thousands. Everything else, "%" too, and whatever stands
/// in quotes is copied. A second section after ";" serves negative numbers and gets no sign of its own, a third serves
/// zero. Halves round away from zero, and a number that rounds to zero is written as zero. No pattern is `general`.
QString format_number(double value, const QString& pattern);

/// The shortest form with up to 15 significant digits: "1234.5", "0.0001", "1E-5", "1.5E20".
QString general(double value);

}  // namespace text
