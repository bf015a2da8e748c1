#include "estimating/rules/subtotals.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <set>
#include <tuple>

#include "estimating/rules/amounts.h"

namespace estimating {
namespace {

constexpr int end_position = 999'999;

int largest_group(const Lines& page) {
    int largest = 0;
    for (const Line& line : page) largest = std::max<int>(largest, line.G_MODE);
    return largest;
}

/// The page that a line is on, and its group there.
std::tuple<int, int, int> group_of(const Line& line) {
    const Level level = line.level();
    return {level == Level::summary ? 0 : line.L_KUBUN, level == Level::detail ? line.M_KUBUN : 0, line.G_MODE};
}

/// Erases lines, and keeps `position` in front of the same remaining line.
void erase_around(Lines& page, int& position, auto is_erased) {
    position -= static_cast<int>(std::count_if(page.begin(), page.begin() + position, is_erased));
    std::erase_if(page, is_erased);
}

void remove_groups(Lines& page, int& position) {
    erase_around(page, position,
                 [](const Line& line) { return line.is_subtotal() || line.NAME02 == subtotal_description; });
    for (Line& line : page) line.G_MODE.clear();
}

Amounts gather_upwards(Lines& page, int position, int group) {
    Amounts sums;
    while (--position >= 0 && !page[position].is_subtotal()) {
        page[position].G_MODE = group;
        sums.add(page[position]);
    }
    return sums;
}

}  // namespace

void regroup(Lines& page) {
    if (std::ranges::none_of(page, &Line::is_subtotal)) return;
    int largest = largest_group(page);
    std::set<int> used;
    for (Line& line : page) {
        if (line.is_subtotal() && (line.G_MODE <= 0 || !used.insert(line.G_MODE).second)) line.G_MODE = ++largest;
    }
    int group = 0;
    for (Line& line : page | std::views::reverse) {
        if (line.is_subtotal()) group = line.G_MODE;
        line.G_MODE = group;
    }
}

void recompute_subtotal_rows(std::span<Line> lines) {
    std::map<std::tuple<int, int, int>, Amounts> sums;
    for (const Line& line : lines) {
        if (!line.is_subtotal() && line.G_MODE > 0) sums[group_of(line)].add(line);
    }
    for (Line& line : lines) {
        // Without a number it comes from an older estimate, and waits for its page to be regrouped.
        if (!line.is_subtotal() || line.G_MODE <= 0) continue;
        const Amounts& sum = sums[group_of(line)];
        line.KIN_03 = sum.cost;
        line.KIN_04 = sum.estimate;
    }
}

int insert_subtotal(Lines& page, int cursor, bool at_end, Line subtotal) {
    const bool replaces = page[cursor].is_subtotal();
    int group = 0;
    if (replaces) {
        at_end = cursor + 1 == std::ssize(page);
        if (at_end) group = page[cursor].G_MODE;
        page.erase(page.begin() + cursor);
    }
    if (group <= 0) group = largest_group(page) + 1;

    int position = at_end ? static_cast<int>(page.size()) : cursor;
    const Line below = at_end ? Line{} : page[position];
    erase_around(page, position, [](const Line& line) { return line.is_subtotal() && line.G_MODE <= 0; });
    if (!replaces && below.G_MODE > 0) remove_groups(page, position);
    const Amounts sums = gather_upwards(page, position, group);
    if (below.is_subtotal()) return position;

    subtotal.NAME01 = subtotal_name;
    subtotal.NAME02 = subtotal_description;
    subtotal.KU_S_KETA = line_kind::subtotal;
    subtotal.G_MODE = group;
    subtotal.KIN_03 = sums.cost;
    subtotal.KIN_04 = sums.estimate;
    subtotal.CNT = at_end ? std::max(end_position, page.empty() ? 0 : page.back().CNT + 1) : below.CNT;
    for (Line& line : page | std::views::drop(position)) ++line.CNT;
    page.insert(page.begin() + position, subtotal);
    erase_around(page, position, [](const Line& line) { return line.is_blank(); });
    return position;
}

}  // namespace estimating
