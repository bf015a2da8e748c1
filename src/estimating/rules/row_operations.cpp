#include "estimating/rules/row_operations.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <set>

#include "estimating/rules/roll_up.h"

namespace estimating {
namespace {

void inherit_categories(Line& line, const Place& place) {
    if (place.level == Level::summary) return;
    if (place.summary.BL_KUBUN > 0) line.BL_KUBUN = place.summary.BL_KUBUN;
    if (place.parent().BM_KUBUN > 0) line.BM_KUBUN = place.parent().BM_KUBUN;
}

/// Codes rise with the position on the page, so no two arriving lines can meet. One that was cut from this very page
/// has its own back.
int pasted_code(const Line& line, const Place& place, int position, int free_code, const std::set<int>& taken) {
    const int own = line.code(place.level);
    const int fresh = free_code + position - 1;
    if (own == 0 || line.level() != place.level) return fresh;
    if (place.level == Level::breakdown && line.L_KUBUN != place.summary.L_KUBUN) return fresh + position;
    return taken.contains(own) ? fresh : own;
}

}  // namespace

Line carried_part(const Line& line) {
    Line carried = line;
    carried.M_NO = carried.S_KETA = carried.KU_TAX_K = {};
    carried.KIN_05 = carried.KIN_06 = {};
    carried.KEISAN_1 = carried.KEISAN_2 = carried.PC_NAME = QString{};
    carried.E_DATE01 = carried.E_DATE04 = {};
    return carried;
}

Lines moved_under(const Line& parent, Lines below) {
    for (Line& line : below) {
        line.L_KUBUN = parent.L_KUBUN;
        if (parent.level() == Level::breakdown) line.M_KUBUN = parent.M_KUBUN;
    }
    return below;
}

Line appended_line(const Lines& page, const Place& place, int free_code) {
    Line line{.CNT = page.empty() ? 1 : page.back().CNT + 1};
    place.adopt(line, free_code);
    const Line& parent = place.parent();
    if (place.level != Level::summary && parent.is_composite() && parent.BM_KUBUN > 0 && parent.BS_KUBUN > 0) {
        line.KU_S_KETA = line_kind::four_decimals;
    }
    return line;
}

void insert_empty_line(Lines& page, int cursor, const Place& place, int free_code) {
    Line line{.CNT = page.empty() ? 0 : page[cursor].CNT};
    place.adopt(line, free_code);
    for (Line& later : page | std::views::drop(cursor)) ++later.CNT;
    page.insert(page.begin() + cursor, line);
}

Lines paste(Lines& page, int cursor, const Place& place, int free_code, Clipboard clipboard) {
    std::set<int> taken;
    for (const Line& line : page) taken.insert(line.code(place.level));
    const auto is_blank = [](const Line& line) { return line.is_blank(); };
    cursor -= static_cast<int>(std::count_if(page.begin(), page.begin() + cursor, is_blank));
    std::erase_if(page, is_blank);

    Lines arrived_below;
    for (auto& [line, below] : clipboard.branches) {
        if (clipboard.level != place.level) {
            below.clear();
            unmark(line);
        }
        if (line.is_blank()) continue;
        place.adopt(line, pasted_code(line, place, cursor + 1, free_code, taken));
        int& code = line.code(place.level);
        while (!taken.insert(code).second) ++code;
        std::ranges::move(moved_under(line, std::move(below)), std::back_inserter(arrived_below));
        page.insert(page.begin() + cursor++, line);
    }
    renumber(page);
    for (Line& line : page) {
        inherit_categories(line, place);
        if (place.level == Level::detail) line.S_KUBUN = free_code - 1 + 2 * line.CNT;
    }
    return arrived_below;
}

void insert_picked(Lines& page, int cursor, const Place& place, int free_code, Lines picked, PriceUnit unit) {
    page.erase(std::remove_if(page.begin() + cursor, page.end(), [](const Line& line) { return line.is_blank(); }),
               page.end());
    for (Line& line : picked) {
        place.adopt(line, free_code++);
        unmark(line);
        if (line.BL_KUBUN == 0) line.BL_KUBUN = place.parent().BL_KUBUN;
        if (line.BM_KUBUN == 0) line.BM_KUBUN = place.parent().BM_KUBUN;
        line = recomputed(line, unit, line.J_KAZU == 0);
    }
    page.insert(page.begin() + cursor, picked.begin(), picked.end());
    renumber(page);
}

bool is_zero_quantity(const Line& line, Level level) {
    constexpr double least_quantity = 0.01;
    if (line.is_locked() || (level != Level::detail && line.KAMOKU >= marker::has_details)) return false;
    return !line.TAN.isEmpty() && std::abs(line.J_KAZU) < least_quantity && std::abs(line.M_KAZU) < least_quantity &&
           line.KIN_03 == 0 && line.KIN_04 == 0;
}

}  // namespace estimating
