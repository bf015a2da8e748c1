#include "estimating/rules/repricing.h"

#include <cmath>
#include <map>
#include <utility>

#include "estimating/rules/amounts.h"
#include "estimating/rules/subtotals.h"
#include "platform/text/number.h"
#include "platform/text/stored_text.h"

namespace estimating {
namespace {

double rounded(double value, PriceRounding rounding) {
    // Whole results are common, and must not slip a unit for a binary error: 1000 at 8.1 % is 81.
    if (std::abs(value - std::round(value)) < 1e-7) return std::round(value);
    switch (rounding) {
        case PriceRounding::down: return std::floor(value);
        case PriceRounding::up: return std::ceil(value);
        default: return std::round(value);
    }
}

/// Rounding to tens or more would swallow a small price, so that is left alone.
bool is_repriced(double source, const RateChange& change) {
    if (source == 0) return false;
    if (change.unit == 1 || change.mode == RateMode::price_by_margin) return true;
    return change.mode == RateMode::cost_by_margin ? source >= change.unit : source > change.unit;
}

void take_amount(Line& line, bool cost) {
    if (cost) {
        line.KIN_03 = amount_unless_empty(line, line.J_KAZU, line.KIN_01);
    } else {
        line.KIN_04 = amount_unless_empty(line, line.M_KAZU, line.KIN_02);
    }
}

void reprice_line(Line& line, const RateChange& change) {
    const double source = reads_cost(change.mode) ? line.KIN_01 : line.KIN_02;
    if (is_repriced(source, change)) {
        const double units = rated(change.mode, source, change.rate) / change.unit;
        (writes_cost(change.mode) ? line.KIN_01 : line.KIN_02) = rounded(units, change.rounding) * change.unit;
    }
    take_amount(line, writes_cost(change.mode));
}

void sum_into_parents(Lines& estimate, Level children, Level parents) {
    std::map<std::pair<int, int>, Amounts> sums;
    for (const Line& line : estimate) {
        if (line.level() != children || line.is_subtotal()) continue;
        sums[{line.L_KUBUN, children == Level::detail ? line.M_KUBUN : 0}].add(line);
    }
    for (Line& parent : estimate) {
        if (parent.level() != parents || !parent.is_parent()) continue;
        const auto sum = sums.find({parent.L_KUBUN, parent.M_KUBUN});
        if (sum == sums.end()) continue;
        parent.KIN_01 = sum->second.cost;
        parent.KIN_02 = sum->second.estimate;
        for (const bool cost : {true, false}) take_amount(parent, cost);
    }
}

}  // namespace

bool reads_cost(RateMode mode) {
    return mode == RateMode::cost_by_cost || mode == RateMode::price_by_cost || mode == RateMode::price_by_margin;
}

bool writes_cost(RateMode mode) {
    return mode == RateMode::cost_by_price || mode == RateMode::cost_by_cost || mode == RateMode::cost_by_margin;
}

std::optional<double> read_rate(RateMode mode, const QString& typed) {
    const bool is_margin = mode == RateMode::price_by_margin || mode == RateMode::cost_by_margin;
    // An empty margin keeps the other side's price, as the tool has always done.
    if (typed.trimmed().isEmpty()) return is_margin ? std::optional{0.0} : std::nullopt;
    const std::optional<double> rate = text::read_amount(typed);
    // No number keeps more than fifteen digits, nor a price worked out from one.
    if (!rate || std::abs(*rate) > 999'999'999'999'999) return std::nullopt;
    // A negative rate turns every price round; a negative margin is a sale at a loss, which offices make.
    if (!is_margin && *rate < 0) return std::nullopt;
    // A margin of 100 % or more would sell for nothing, or less than nothing; a cost can be all margin.
    if (mode == RateMode::price_by_margin && *rate >= 100) return std::nullopt;
    if (mode == RateMode::cost_by_margin && *rate > 100) return std::nullopt;
    return rate;
}

double rated(RateMode mode, double amount, double rate) {
    if (mode == RateMode::price_by_margin) return amount * 100 / (100 - rate);
    return amount * (mode == RateMode::cost_by_margin ? 100 - rate : rate) / 100;
}

void reprice(Lines& estimate, const RateChange& change) {
    for (Line& line : estimate) {
        if (change.scope.holds(line) && !line.is_subtotal() && line.KAMOKU < marker::first_unpriced) {
            reprice_line(line, change);
        }
    }
    sum_into_parents(estimate, Level::detail, Level::breakdown);
    sum_into_parents(estimate, Level::breakdown, Level::summary);
    recompute_subtotal_rows(estimate);
}

}  // namespace estimating
