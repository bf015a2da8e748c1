#pragma once

namespace text {

/// The numbers are those that the rounding settings store. Any other number leaves a value as it is.
enum class Rounding {
    cut = -1,  ///< toward zero
    none = 0,
    raise = 1,  ///< away from zero, judged by one digit below the unit only: 1209 raised to hundreds is 1200
    half = 2,   ///< halves away from zero
};

/// A positive unit rounds to its multiples (100: hundreds), a negative one to fractions (-100: hundredths), and 0 to
/// whole numbers.
double round_value(double value, Rounding mode, int unit);

}  // namespace text
