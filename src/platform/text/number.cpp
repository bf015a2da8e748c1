#include "platform/text/number.h"

#include <QByteArray>
#include <charconv>
#include <cmath>

namespace text {
namespace {

/// Reads all of `digits`, after leading blanks and with a plus sign allowed.
template <typename Number>
std::optional<Number> parse(const QByteArray& digits) {
    const char* start = digits.constData();
    const char* const end = start + digits.size();
    while (*start == ' ') ++start;
    if (start[0] == '+' && start[1] != '-') ++start;
    Number number{};
    const auto [stop, error] = std::from_chars(start, end, number);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return number;
}

}  // namespace

double text_to_double(QString text) {
    text.remove(u',').remove(u'"').remove(u' ').replace(u'▲', u'-');
    return parse_double(text).value_or(0);
}

std::optional<int> parse_int(const QString& text) {
    if (const QStringView trimmed = QStringView{text}.trimmed(); trimmed.startsWith(u"0x", Qt::CaseInsensitive)) {
        bool is_number = false;
        const unsigned bits = trimmed.toUInt(&is_number, 16);
        return is_number ? std::optional{int(bits)} : std::nullopt;
    }
    return parse<int>(text.toLatin1());
}

int int_or(const QString& text, int fallback) {
    return parse_int(text).value_or(fallback);
}

std::optional<double> parse_double(const QString& text) {
    QByteArray digits = text.toLatin1();
    while (digits.endsWith(' ')) digits.chop(1);
    const auto number = parse<double>(digits);
    return number && std::isfinite(*number) ? number : std::nullopt;
}

QString general(double value) {
    constexpr int significant_digits = 15;
    if (value == 0) return QStringLiteral("0");
    char buffer[32];
    const char* const end =
        std::to_chars(buffer, std::end(buffer), value, std::chars_format::general, significant_digits).ptr;
    const QString written = QString::fromLatin1(buffer, end - buffer).toUpper();
    const qsizetype exponent = written.indexOf(u'E');
    if (exponent < 0) return written;
    return written.left(exponent + 1) + QString::number(written.mid(exponent + 1).toInt());
}

}  // namespace text
