#pragma once

#include "estimating/rules/line.h"

namespace estimating {

/// The most that a quantity, a price and an amount keep: fifteen digits, beyond which a number no longer keeps every
/// yen, nor fits its column.
inline constexpr double largest_figure = 999'999'999'999'999;

/// How fine prices are kept, as a unit of `text::round_value`.
enum class PriceUnit { yen = -1, tenth = -10 };

struct Amounts {
    double estimate = 0;
    double cost = 0;

    double profit() const { return estimate - cost; }
    double margin() const { return profit() / estimate * 100; }
    void add(const Line& line);
};

/// Toward zero, to `1 / fractions`.
double truncated(double value, int fractions = 1);
double truncated_price(double price, PriceUnit unit);
/// To two decimals, or to four on a line of that kind.
double truncated_quantity(const Line& line, double quantity);

/// Quantity times price, toward zero for a negative amount too: the one way a line's amount is taken, on the pages,
/// in subtotals, parents and rate changes alike. The quantity of a "%" line is a percentage.
double line_amount(const Line& line, double quantity, double price);
/// The same where an empty factor gives no amount.
Cell<double> amount_unless_empty(const Line& line, Cell<double> quantity, Cell<double> price);
/// Both amounts from the line's prices and quantities as they are. A subtotal keeps its own.
void compute_amounts(Line& line);

/// What the grid shows, whether or not the line has been recomputed yet.
Amounts shown_amounts(const Line& line, Level level, PriceUnit unit);
/// The stored amounts of all lines but the subtotals.
Amounts total_of(const Lines& lines);

/// An entered line in the form that is stored: numbers truncated, amounts computed, texts cut to their widths.
/// A confirmed line stays as it is. A line whose amount would pass fifteen digits is refused with a `Failure` that
/// names its two figures.
Line recomputed(Line line, PriceUnit unit, bool quantity_was_entered = false);

}  // namespace estimating
