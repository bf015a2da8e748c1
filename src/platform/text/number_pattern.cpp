#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/text/number.h"

namespace text {
namespace {

/// The size of a number in 15 decimal digits. Rounding these, not the binary value, makes 2.675 a true half.
class Decimal {
public:
    Decimal(double value, int decimals) {
        char written[32];  // d.dddddddddddddde+dd
        char* const end =
            std::to_chars(written, std::end(written), std::abs(value), std::chars_format::scientific, precision - 1)
                .ptr;
        digits_[0] = written[0];
        std::copy_n(written + 2, precision - 1, digits_ + 1);
        const char* const exponent = written + precision + 2;
        std::from_chars(*exponent == '+' ? exponent + 1 : exponent, end, whole_digits_);
        ++whole_digits_;
        keep(whole_digits_ + decimals);
    }

    bool is_zero() const { return count_ == 0; }
    int whole_digits() const { return is_zero() ? 0 : std::max(0, whole_digits_); }
    int decimals() const { return is_zero() ? 0 : std::max(0, count_ - whole_digits_); }

    /// The digit that counts 10 to the given power.
    QChar digit(int power) const {
        const int place = whole_digits_ - 1 - power;
        return QLatin1Char{place >= 0 && place < count_ ? digits_[place] : '0'};
    }

private:
    static constexpr int precision = 15;

    void keep(int count) {
        const bool raise = count >= 0 && count < precision && digits_[count] >= '5';
        count_ = std::clamp(count, 0, precision);
        while (count_ > 0 && digits_[count_ - 1] == (raise ? '9' : '0')) --count_;
        if (!raise) return;
        if (count_ == 0) {
            digits_[count_++] = '0';
            ++whole_digits_;
        }
        ++digits_[count_ - 1];
    }

    char digits_[precision];
    int count_ = precision;
    int whole_digits_ = 0;
};

/// Calls `visit(character, is_quoted)` for each character of a pattern but its quotes.
void scan(QStringView pattern, auto visit) {
    char16_t open_quote = 0;
    for (const QChar& character : pattern) {
        const char16_t unit = character.unicode();
        if (open_quote == 0 && (unit == u'\'' || unit == u'"')) {
            open_quote = unit;
        } else if (open_quote != 0 && unit == open_quote) {
            open_quote = 0;
        } else {
            visit(character, open_quote != 0);
        }
    }
}

/// The sections for positive numbers, negative numbers and zero; empty where the pattern has none.
std::array<QStringView, 3> split_sections(QStringView pattern) {
    std::array<QStringView, 3> sections{pattern};
    std::size_t current = 0;
    scan(pattern, [&](const QChar& character, bool is_quoted) {
        if (is_quoted || character != u';' || current + 1 == sections.size()) return;
        sections[current] = {sections[current].begin(), &character};
        sections[++current] = {&character + 1, pattern.end()};
    });
    return sections;
}

/// One section of a pattern.
class Section {
public:
    explicit Section(QStringView pattern) : pattern_{pattern} {
        bool after_point = false;
        scan(pattern, [&](QChar character, bool is_quoted) {
            if (is_quoted) return;
            if (character == u'.') after_point = true;
            if (character == u',') grouped_ = true;
            if (character != u'#' && character != u'0') return;
            if (after_point) {
                ++decimals_;
                if (character == u'0') least_decimals_ = decimals_;
            } else {
                ++whole_places_;
                if (character == u'0' || least_whole_digits_ > 0) ++least_whole_digits_;
            }
        });
    }

    int decimals() const { return decimals_; }

    QString write(const Decimal& number, bool with_minus) const {
        QString out;
        out.reserve(24);
        if (with_minus) out += u'-';
        const int highest = std::max(number.whole_digits(), least_whole_digits_) - 1;
        const int lowest = -std::max(number.decimals(), least_decimals_);
        int place = whole_places_ - 1;
        int power = highest;
        scan(pattern_, [&](QChar character, bool is_quoted) {
            if (!is_quoted && (character == u'#' || character == u'0')) {
                // The first place takes all the digits that the pattern has no room for.
                for (; power >= std::max(place, lowest); --power) append_digit(out, number, power);
                --place;
            } else if (is_quoted || (character != u'.' && character != u',')) {
                out += character;
            }
        });
        return out;
    }

private:
    void append_digit(QString& out, const Decimal& number, int power) const {
        if (power == -1) out += u'.';
        out += number.digit(power);
        if (grouped_ && power > 0 && power % 3 == 0) out += u',';
    }

    QStringView pattern_;
    int whole_places_ = 0;
    int least_whole_digits_ = 0;
    int decimals_ = 0;
    int least_decimals_ = 0;
    bool grouped_ = false;
};

}  // namespace

QString format_number(double value, const QString& pattern) {
    const auto [positive, negative, zero] = split_sections(pattern);
    if (positive.isEmpty() || !std::isfinite(value)) return general(value);

    const bool has_own_sign = value < 0 && !negative.isEmpty();
    const Section section{has_own_sign ? negative : positive};
    const Decimal number{value, section.decimals()};
    if (number.is_zero()) return Section{zero.isEmpty() ? positive : zero}.write(number, false);
    return section.write(number, value < 0 && !has_own_sign);
}

}  // namespace text
