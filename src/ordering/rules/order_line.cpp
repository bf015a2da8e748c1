#include "ordering/rules/order_line.h"

#include <QMultiHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "platform/text/cp932.h"
#include "platform/text/number.h"
#include "platform/text/rounding.h"
#include "platform/text/stored_text.h"

namespace ordering {
namespace {

constexpr int name_pixels = 320;
constexpr int note_pixels = 172;
constexpr int place_of_discount = 9999;
/// What a figure of fifteen digits holds: beyond it a double no longer keeps every yen.
constexpr double largest_figure = 999999999999999;
const QString lump_sum = "式";

double cut_to_yen(double amount) {
    return text::round_value(amount, text::Rounding::cut, -1);
}

double cut_to_hundredths(double quantity) {
    return text::round_value(quantity, text::Rounding::cut, -100);
}

double as_shown(std::optional<double> value, const QString& format) {
    return text::text_to_double(text::format_number(value.value_or(0), format));
}

/// A text that was typed keeps being one, though it was line breaks alone; one that was not typed stays none.
QString cleaned(QString typed, int pixels) {
    if (typed.isEmpty()) return {};
    const QString kept = text::cut_pixels(typed.remove('\n').remove('\r'), pixels);
    return kept.isEmpty() ? QStringLiteral("") : kept;
}

auto texts_of(OrderLine& line) {
    return std::array{&line.name, &line.description, &line.remarks, &line.unit};
}

auto nones_of(OrderLine line) {
    std::array<bool, 4> nones{};
    std::ranges::transform(texts_of(line), nones.begin(), [](const QString* text) { return text->isNull(); });
    return nones;
}

bool is_worth_keeping(const OrderLine& line) {
    if (line.is_nameless() && line.remarks.isEmpty()) return false;
    return !is_empty_free_line(line);
}

}  // namespace

QString yen(double amount) {
    return text::format_number(amount, amount_format);
}

double shown_yen(double amount) {
    return as_shown(amount, amount_format);
}

double amount_of(double quantity, double price) {
    return cut_to_yen(quantity * price);
}

double execution_share(const OrderLine& line) {
    return line.kind.value_or(0) < line_kind::free ? 0 : line.amount;
}

QString short_trader_name(const QString& name) {
    return text::cut_pixels(name, note_pixels);
}

QString kept_text(QAnyStringView field, const QString& typed) {
    if (field == u"T_NAME01" || field == u"T_NAME02") return cleaned(typed, name_pixels);
    if (field == u"T_NAME03" || field == u"TAN") return cleaned(typed, note_pixels);
    return typed;
}

OrderLine computed(OrderLine line) {
    constexpr text::NumberRange figure{-largest_figure, largest_figure};
    const auto check = [&](std::optional<double> number, const QString& caption, const QString& field) {
        try {
            if (number) text::check_number(*number, caption, figure);
        } catch (const Failure& failure) {
            throw FigureRefusal{failure.message(), field};
        }
    };
    check(line.quantity, "数　量", "J_KAZU");
    check(line.price, "単　価", "KIN_01");
    if (line.quantity) line.quantity = as_shown(line.quantity, quantity_format);
    if (line.price) line.price = as_shown(line.price, amount_format);
    if (line.quantity && line.price) {
        line.amount = amount_of(*line.quantity, *line.price);
        if (std::abs(line.amount) > largest_figure) {
            throw FigureRefusal{"「数　量」と「単　価」では金額が15桁を超えます。", "J_KAZU"};
        }
    }
    line.design_budget = as_shown(line.design_budget, amount_format);
    line.execution_budget = execution_share(line);
    line.name = cleaned(line.name, name_pixels);
    line.description = cleaned(line.description, name_pixels);
    line.remarks = cleaned(line.remarks, note_pixels);
    line.unit = cleaned(line.unit, note_pixels);
    return line;
}

OrderLine with_quantity(OrderLine line, double quantity) {
    line.quantity = cut_to_hundredths(quantity);
    line.amount = amount_of(*line.quantity, cut_to_yen(line.price.value_or(0)));
    return line;
}

OrderLine with_price(OrderLine line, double price) {
    line.price = cut_to_yen(price);
    line.amount = amount_of(cut_to_hundredths(line.quantity.value_or(0)), *line.price);
    return line;
}

OrderLine zero_filled(OrderLine line) {
    line.kind = line.kind.value_or(0);
    for (auto* figure : {&line.quantity, &line.price, &line.second_price, &line.execution_budget}) {
        *figure = figure->value_or(0);
    }
    return line;
}

OrderLine without_empty_texts(OrderLine line) {
    for (QString* text : texts_of(line)) {
        if (text->isEmpty()) *text = QString{};
    }
    return line;
}

bool is_same_line(const OrderLine& line, const OrderLine& other) {
    return line == other && nones_of(line) == nones_of(other);
}

OrderLine starting_line(const QString& work_type_name) {
    return {.kind = line_kind::free, .name = work_type_name, .unit = lump_sum, .quantity = 1};
}

OrderLine discount_line(const OrderKey& order, const QString& trader_name, double amount) {
    return {.kind = line_kind::discount,
            .description = "----発注値引----",
            .unit = lump_sum,
            .quantity = 1,
            .price = amount,
            .amount = amount,
            .order = order,
            .trader_name = trader_name};
}

OrderLines lines_to_keep(std::span<const OrderLine> edited, WorkType work_type) {
    OrderLines kept;
    int position = 0;
    for (OrderLine line : edited) {
        ++position;
        line.work_type = work_type;
        line.place = line.is_discount() ? place_of_discount : position;
        line.kind = line.kind.value_or(0);
        line.quantity = as_shown(line.quantity, quantity_format);
        line.price = as_shown(line.price, amount_format);
        line.amount = as_shown(line.amount, amount_format);
        line.design_budget = as_shown(line.design_budget, amount_format);
        line.second_price = line.execution_budget = std::nullopt;
        if (is_worth_keeping(line)) kept.push_back(std::move(line));
    }
    return kept;
}

// The same test as loading and registering make: a trader or a design budget, which comes from the estimate and which
// the grid never lets go of, is something to keep.
bool is_empty_free_line(const OrderLine& line) {
    return line.kind == line_kind::free && line.order.trader <= 0 && line.price.value_or(0) == 0 && line.amount == 0 &&
           line.design_budget == 0;
}

OrderLines arranged_for_editing(OrderLines stored, Repeats repeats) {
    std::ranges::stable_sort(stored, {}, [&](const OrderLine& line) {
        return std::tuple{line.order.trader, repeats == Repeats::merged ? line.order.number : 0, line.place};
    });
    OrderLines arranged;
    QMultiHash<size_t, size_t> positions;
    for (OrderLine& line : stored) {
        if (repeats == Repeats::merged) line.place = 0;
        const size_t hash = qHashMulti(0, line.place, line.name, line.description, line.amount);
        const auto [first, last] = positions.equal_range(hash);
        if (std::any_of(first, last, [&](size_t position) { return arranged[position] == line; })) continue;
        positions.insert(hash, arranged.size());
        arranged.push_back(std::move(line));
    }
    return arranged;
}

}  // namespace ordering
