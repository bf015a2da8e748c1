#include "estimating/rules/roll_up.h"

#include <algorithm>

#include "estimating/rules/subtotals.h"

namespace estimating {
namespace {

constexpr int highest_account = 990;
constexpr int unnumbered_material = 9999;
constexpr int placeholder_position = 99'999;

void fill_codes(Line& line) {
    for (auto* code : {&line.BL_KUBUN, &line.BM_KUBUN, &line.BS_KUBUN, &line.G_MODE, &line.KAMOKU, &line.S_CD,
                       &line.KU_S_KETA, &line.KU_TAX}) {
        *code = static_cast<int>(*code);
    }
}

void drop_carried_columns(Line& line) {
    line.S_KETA.clear();
    line.KIN_05.clear();
    line.KIN_06.clear();
    line.E_DATE01 = line.E_DATE04 = {};
    line.PC_NAME.clear();
}

Cell<double> unless_zero(double number) {
    return number == 0 ? std::nullopt : std::optional{number};
}

Cell<double> stored_quantity(const Line& line, double quantity) {
    if (truncated(quantity, 10'000) == 0) return {};
    return truncated_quantity(line, quantity);
}

/// Until a line is dated, what is bought is what was estimated.
void truncate_numbers(Line& line, PriceUnit unit) {
    line.J_KAZU = stored_quantity(line, line.is_locked() ? line.J_KAZU : line.M_KAZU);
    line.M_KAZU = stored_quantity(line, line.M_KAZU);
    line.KIN_01 = unless_zero(truncated_price(line.KIN_01, unit));
    line.KIN_02 = unless_zero(truncated_price(line.KIN_02, unit));
}

/// Below the summary a zero is stored as nothing.
void finish_lower_line(Line& line) {
    compute_amounts(line);
    line.KIN_03 = unless_zero(truncated(line.KIN_03));
    line.KIN_04 = unless_zero(truncated(line.KIN_04));
    line.M_NO = static_cast<int>(line.M_NO);
    line.KU_TAX_K = static_cast<int>(line.KU_TAX_K);
    fill_codes(line);
    drop_carried_columns(line);
}

void sum_groups(Lines& page) {
    regroup(page);
    recompute_subtotal_rows(page);
}

bool is_untouched(const Line& line) {
    return line.is_blank() && line.TAN.isEmpty();
}

}  // namespace

bool breakdown_has_content(const Lines& page) {
    return std::ranges::any_of(page, [](const Line& line) {
        return line.is_parent() || line.has_name() || line.KIN_03 != 0 || line.KIN_04 != 0;
    });
}

Line taken_into_summary(Line line) {
    for (auto* number : {&line.J_KAZU, &line.M_KAZU, &line.KIN_01, &line.KIN_02})
        *number = static_cast<double>(*number);
    compute_amounts(line);
    fill_codes(line);
    drop_carried_columns(line);
    line.M_NO.clear();
    line.KU_TAX_K.clear();
    line.KEISAN_1.clear();
    line.KEISAN_2.clear();
    return line;
}

Lines stored_summary(Lines page, int free_code) {
    for (Line& line : page) {
        line = taken_into_summary(line);
        Place{}.adopt(line, line.L_KUBUN > 0 ? line.L_KUBUN : free_code++);
    }
    sum_groups(page);
    renumber(page);
    std::erase_if(page, is_untouched);
    return page;
}

Lines stored_breakdown(Lines page, const Place& place, PriceUnit unit, int free_code, bool uses_work_categories) {
    for (Line& line : page) {
        place.adopt(line, line.M_KUBUN > 0 ? line.M_KUBUN : free_code++);
        line.BL_KUBUN = place.summary.BL_KUBUN;
        if (place.summary.BM_KUBUN > 0) line.BM_KUBUN = place.summary.BM_KUBUN;
        if (uses_work_categories && line.KAMOKU < marker::has_details) line.BS_KUBUN = line.CNT;
        if (line.NAME02 == old_subtotal_description) line.M_KAZU = line.J_KAZU = line.KIN_01 = line.KIN_02 = {};
        truncate_numbers(line, unit);
        compute_amounts(line);
    }
    sum_groups(page);
    renumber(page);
    std::erase_if(page, [](const Line& line) { return line.is_blank(); });
    std::ranges::for_each(page, finish_lower_line);
    return page;
}

Lines stored_details(Lines page, const Place& place, PriceUnit unit) {
    int number = 0;
    for (Line& line : page) {
        if (line.CNT == 0) line.BS_KUBUN = unnumbered_material;
        line.CNT = ++number;
        place.adopt(line, number);
        line.BL_KUBUN = place.summary.BL_KUBUN;
        line.BM_KUBUN = place.breakdown.BM_KUBUN;
        if (line.KAMOKU > highest_account) line.KAMOKU = 0;
        if (place.breakdown.KU_TAX > 0) line.KU_TAX = tax_exempt;
        truncate_numbers(line, unit);
        compute_amounts(line);
    }
    sum_groups(page);
    std::erase_if(page, is_untouched);
    std::ranges::for_each(page, finish_lower_line);
    return page;
}

Line placeholder_parent(const Place& place, Level level) {
    Line parent{.CNT = placeholder_position, .L_KUBUN = place.summary.L_KUBUN};
    if (level == Level::breakdown) parent.M_KUBUN = place.breakdown.M_KUBUN;
    parent.NAME01 = level == Level::breakdown ? "集計" : "内訳";
    return parent;
}

void take_sums(Line& parent, const Amounts& sums) {
    parent.KIN_01 = sums.cost;
    parent.KIN_02 = sums.estimate;
    parent.KIN_03 = parent.J_KAZU == 0 ? sums.cost : line_amount(parent, parent.J_KAZU, sums.cost);
    parent.KIN_04 = parent.M_KAZU == 0 ? sums.estimate : line_amount(parent, parent.M_KAZU, sums.estimate);
}

void roll_up(Line& parent, const Lines& lines) {
    Amounts sums;
    for (const Line& line : lines) {
        if (!line.is_subtotal() && line.has_quantity()) sums.add(line);
    }
    if (parent.M_KAZU == 0) parent.M_KAZU = 1;
    if (parent.J_KAZU == 0) parent.J_KAZU = 1;
    if (parent.TAN.isEmpty()) parent.TAN = "式";
    take_sums(parent, sums);

    if (parent.is_composite()) return;
    if (parent.level() == Level::summary) {
        parent.KAMOKU = std::ranges::any_of(lines, &Line::has_name) ? marker::has_breakdown : 0;
        parent.BS_KUBUN = 0;
    } else {
        parent.KAMOKU = marker::has_details;
    }
}

void unmark(Line& parent) {
    if (parent.KAMOKU > marker::first_parent) parent.KAMOKU.clear();
}

}  // namespace estimating
