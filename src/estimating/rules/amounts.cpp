#include "estimating/rules/amounts.h"

#include <cmath>

#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/rounding.h"

namespace estimating {
namespace {

constexpr int code_bytes = 6;
constexpr int remark_bytes = 20;
constexpr int name_bytes = 40;

double product(const Line& line, double quantity, double price) {
    return line.is_percentage() ? quantity * price / 100 : quantity * price;
}

QString on_one_line(QString text) {
    return text.remove('\n').remove('\r');
}

void cut_texts(Line& line) {
    QString name = on_one_line(line.NAME01);
    line.NAME01 = text::cut_bytes(name, name_bytes);
    if (line.NAME02.isEmpty()) {
        line.NAME02 = name.remove(line.NAME01, Qt::CaseInsensitive);
    } else {
        line.NAME02 = text::cut_bytes(on_one_line(line.NAME02), name_bytes);
    }
    line.NAME03 = text::cut_bytes(on_one_line(line.NAME03), remark_bytes);
    line.S_NAME = text::cut_bytes(on_one_line(line.S_NAME), remark_bytes);
    line.B_CD = text::cut_bytes(on_one_line(line.B_CD), code_bytes);
    line.TAN = text::cut_bytes(line.TAN, code_bytes);
}

/// An amount that no figure of the line can show is refused rather than stored: the grid and the papers would show
/// it in exponent form, and every sum above it would be wrong.
void check_amounts(const Line& line) {
    if (line.is_subtotal()) return;
    if (std::abs(line.KIN_04) > largest_figure) throw Failure{"「数量」と「単価」では金額が15桁を超えます。"};
    if (std::abs(line.KIN_03) > largest_figure) throw Failure{"「実行数量」と「原価」では実行予算が15桁を超えます。"};
}

}  // namespace

void Amounts::add(const Line& line) {
    estimate += line.KIN_04;
    cost += line.KIN_03;
}

double truncated(double value, int fractions) {
    return text::round_value(value, text::Rounding::cut, -fractions);
}

double truncated_price(double price, PriceUnit unit) {
    return text::round_value(price, text::Rounding::cut, static_cast<int>(unit));
}

double truncated_quantity(const Line& line, double quantity) {
    return truncated(quantity, line.KU_S_KETA == line_kind::four_decimals ? 10'000 : 100);
}

double line_amount(const Line& line, double quantity, double price) {
    return truncated(product(line, quantity, price));
}

Cell<double> amount_unless_empty(const Line& line, Cell<double> quantity, Cell<double> price) {
    if (quantity.is_empty() || price.is_empty()) return {};
    return line_amount(line, quantity, price);
}

void compute_amounts(Line& line) {
    if (line.is_subtotal()) return;
    line.KIN_03 = line_amount(line, line.J_KAZU, line.KIN_01);
    line.KIN_04 = line_amount(line, line.M_KAZU, line.KIN_02);
}

Amounts shown_amounts(const Line& line, Level level, PriceUnit unit) {
    const bool on_summary = level == Level::summary;
    if (line.is_subtotal()) {
        return on_summary ? Amounts{truncated(line.KIN_04), truncated(line.KIN_03)} : Amounts{line.KIN_04, line.KIN_03};
    }
    // A line of four decimals keeps them on the summary too, where one can be pasted: shown as it is stored.
    const auto amount = [&](double quantity, double price) {
        return line_amount(line, truncated_quantity(line, quantity), truncated_price(price, unit));
    };
    return {amount(line.M_KAZU, line.KIN_02), amount(line.J_KAZU, line.KIN_01)};
}

Amounts total_of(const Lines& lines) {
    Amounts total;
    for (const Line& line : lines) {
        if (!line.is_subtotal()) total.add(line);
    }
    return total;
}

Line recomputed(Line line, PriceUnit unit, bool quantity_was_entered) {
    if (line.E_DATE02.isValid()) return line;
    line.KIN_01 = truncated_price(line.KIN_01, unit);
    line.KIN_02 = truncated_price(line.KIN_02, unit);
    line.M_KAZU = truncated_quantity(line, line.M_KAZU);
    const bool follows = quantity_was_entered && !line.is_locked();
    line.J_KAZU = truncated_quantity(line, follows ? line.M_KAZU : line.J_KAZU);
    compute_amounts(line);
    check_amounts(line);
    cut_texts(line);
    return line;
}

}  // namespace estimating
