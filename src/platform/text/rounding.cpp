#include "platform/text/rounding.h"

#include <algorithm>
#include <cmath>

#include "platform/text/number.h"

namespace text {
namespace {

// These absorb the error of binary fractions. Stored amounts depend on their exact size.
constexpr double cut_bias = 0.0001;
constexpr double half_bias = 0.00001;

double round_to_multiple(double size, Rounding mode, double unit) {
    switch (mode) {
        case Rounding::cut: return std::floor(size / unit) * unit;
        case Rounding::half: return std::floor(size / unit + 0.5 + half_bias) * unit;
        case Rounding::raise: {
            const double digit_below = std::max(1.0, std::floor(unit / 10));
            return std::ceil(std::floor(size / digit_below) * digit_below / unit) * unit;
        }
        default: return size;
    }
}

double round_to_fraction(double size, Rounding mode, double scale, bool is_negative) {
    switch (mode) {
        case Rounding::cut: return std::floor(size * scale + cut_bias) / scale;
        case Rounding::half: return std::floor(size * scale + 0.5 + half_bias) / scale;
        case Rounding::raise: {
            const double digit_below = scale * 10;
            const double scaled = std::floor(size * digit_below) / digit_below * scale;
            // Only positive amounts are cleared of binary error, by a trip through their 15 decimal digits.
            return std::ceil(is_negative ? scaled : text_to_double(general(scaled))) / scale;
        }
        default: return size;
    }
}

}  // namespace

double round_value(double value, Rounding mode, int unit) {
    const bool is_negative = value < 0;
    const double size = unit > 0 ? round_to_multiple(std::abs(value), mode, unit)
                                 : round_to_fraction(std::abs(value), mode, std::max(1.0, -double(unit)), is_negative);
    return is_negative && size != 0 ? -size : size;
}

}  // namespace text
