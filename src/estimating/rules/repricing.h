#pragma once

#include <QString>
#include <optional>

#include "estimating/rules/line.h"

namespace estimating {

/// In the order of the rows of 掛率計算.
enum class RateMode { price_by_price, cost_by_price, cost_by_cost, price_by_cost, price_by_margin, cost_by_margin };

/// In the order of 丸メ処理.
enum class PriceRounding { down, up, nearest };

bool reads_cost(RateMode mode);
bool writes_cost(RateMode mode);

/// A rate as it is typed, in full-width digits too. Nothing for one of letters, or one that would make a price
/// negative, wipe it out or divide by zero.
std::optional<double> read_rate(RateMode mode, const QString& typed);

/// What becomes of an amount, before any rounding.
double rated(RateMode mode, double amount, double rate);

/// The lines of a summary line, or of one of its breakdown lines. A code of 0 stands for all.
struct Scope {
    int summary = 0;
    int breakdown = 0;

    bool holds(const Line& line) const {
        return (summary == 0 || line.L_KUBUN == summary) && (breakdown == 0 || line.M_KUBUN == breakdown);
    }
};

struct RateChange {
    RateMode mode = RateMode::price_by_price;
    double rate = 100;
    PriceRounding rounding = PriceRounding::nearest;
    int unit = 1;  ///< Yen.
    Scope scope;
};

/// Reprices the scope, then sums all parents and subtotals of the estimate again.
void reprice(Lines& estimate, const RateChange& change);

}  // namespace estimating
