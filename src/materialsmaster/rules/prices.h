#pragma once

#include <QString>
#include <optional>
#include "platform/text/stored_text.h"

namespace materialsmaster {

/// In the order of the choices on the screen.
enum class PriceRounding { yen, tens, hundreds, thousands, by_band };

/// One price column as a percentage of another.
struct PriceCalculation {
    QString target_column;
    QString base_column;
    // The factor stays a fraction: as 133.33... percent, a price that lies halfway could fall just below the half.
    double numerator = 1;
    double denominator = 1;
    PriceRounding rounding = PriceRounding::by_band;

    /// Nothing for a base that is not above 0: such a row keeps its price.
    std::optional<double> price_from(double base) const;
};

/// What a price cell takes: below 0 too, as the calculator gives it, but no more than fifteen digits.
inline constexpr text::NumberRange price_range{-999'999'999'999'999.0, 999'999'999'999'999.0};

/// A `Failure` for a price that the calculation gives `material` (as the messages name it) and its cell would not take.
void check_calculated_price(const PriceCalculation& calculation, double price, const QString& material);

/// The caption of the rate in the messages: the rate stands between these two on the screen.
inline const QString rate_caption = "× ％";

/// The rate typed into the price tool, in percent. A `Failure` for anything but a whole number above 0, and for a
/// profit rate that would leave no price.
int price_rate(const QString& typed, const QString& base);
/// From the texts of the price tool's columns. A `Failure` for an unknown price column.
PriceCalculation price_calculation(const QString& target, const QString& base, int percent, PriceRounding rounding);

/// The decimals that a price column keeps, and so shows: the cost two, the list price none, and the unit price those
/// of the setting, which are none unless it says 1 or 2.
int price_decimals(const QString& column, int unit_price_decimals);
/// A result of the calculator, cut to the decimals of its column. Nothing while the setting is none of 0, 1 and 2.
std::optional<double> cut_price(double price, const QString& column, int unit_price_decimals);

}  // namespace materialsmaster
