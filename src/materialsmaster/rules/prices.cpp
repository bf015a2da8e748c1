#include "materialsmaster/rules/prices.h"

#include <cmath>
#include "platform/text/failure.h"
#include "platform/text/number.h"
#include "platform/text/rounding.h"
#include "platform/text/stored_text.h"

namespace materialsmaster {
namespace {

QString price_column(const QString& title) {
    if (title == "原価") return "KIN_01";
    if (title == "単価") return "KIN_02";
    if (title == "定価") return "KIN_06";
    throw Failure{QString{"「%1」は計算に使えません。一覧から選択してください。"}.arg(title)};
}

double rounding_unit(PriceRounding rounding, double base) {
    if (rounding != PriceRounding::by_band) return std::pow(10, static_cast<int>(rounding));
    if (base < 1'000) return 10;
    return base < 100'000 ? 100 : 1'000;
}

}  // namespace

std::optional<double> PriceCalculation::price_from(double base) const {
    if (base <= 0) return std::nullopt;
    const double unit = rounding_unit(rounding, base);
    return std::round(base * numerator / (denominator * unit)) * unit;
}

void check_calculated_price(const PriceCalculation& calculation, double price, const QString& material) {
    if (price >= price_range.min && price <= price_range.max) return;
    const QString caption = calculation.target_column == "KIN_01"   ? "原価"
                            : calculation.target_column == "KIN_02" ? "単価"
                                                                    : "定価";
    throw Failure{QString{"計算すると、%1の「%2」が%3になり、15桁を超えます。\n「%4」を見直してください。"}.arg(
        material, caption, text::format_number(price, "#,###"), rate_caption)};
}

int price_rate(const QString& typed, const QString& base) {
    // Full-width digits are the digits they spell. A profit rate of 100 or more would leave no price.
    const auto percent = text::stored_integer(typed, rate_caption, {1, base == "利益率" ? 99 : 2147483647.0});
    if (!percent) throw Failure{"「" + rate_caption + "」を入力してください。"};
    return static_cast<int>(*percent);
}

PriceCalculation price_calculation(const QString& target, const QString& base, int percent, PriceRounding rounding) {
    if (base == "利益率") return PriceCalculation{"KIN_02", "KIN_01", 100, 100.0 - percent, rounding};
    return PriceCalculation{price_column(target), price_column(base), double(percent), 100, rounding};
}

int price_decimals(const QString& column, int unit_price_decimals) {
    if (column == "KIN_01") return 2;
    if (column == "KIN_02" && (unit_price_decimals == 1 || unit_price_decimals == 2)) return unit_price_decimals;
    return 0;
}

std::optional<double> cut_price(double price, const QString& column, int unit_price_decimals) {
    constexpr int units[] = {-1, -10, -100};
    if (column != "KIN_06" && (unit_price_decimals < 0 || unit_price_decimals > 2)) return std::nullopt;
    return text::round_value(price, text::Rounding::cut, units[price_decimals(column, unit_price_decimals)]);
}

}  // namespace materialsmaster
