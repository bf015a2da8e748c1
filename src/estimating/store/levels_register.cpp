// Writing a page back into the estimate, and rolling its sums up.
#include <algorithm>
#include <iterator>

#include "estimating/rules/roll_up.h"
#include "estimating/rules/subtotals.h"
#include "estimating/store/levels.h"
#include "estimating/store/line_tables.h"

namespace estimating {
namespace {

/// A summary line and its breakdown lines.
Selection family_of(const Place& place) {
    return {"L_KUBUN = :L and S_KUBUN = 0", {{"L", place.summary.L_KUBUN}}};
}

Line* find_parent(Lines& family, const Place& place, Level level) {
    const int code = level == Level::summary ? 0 : place.breakdown.M_KUBUN;
    const auto found = std::ranges::find(family, code, &Line::M_KUBUN);
    return found == family.end() ? nullptr : &*found;
}

Line& parent_or_placeholder(Lines& family, const Place& place, Level level) {
    Line* parent = find_parent(family, place, level);
    return parent ? *parent : family.emplace_back(placeholder_parent(place, level));
}

Lines breakdown_of(const Lines& family) {
    Lines lines;
    std::ranges::copy_if(family, std::back_inserter(lines), [](const Line& line) { return line.M_KUBUN > 0; });
    return lines;
}

void roll_up_details(Lines& family, const Place& place, const Lines& details) {
    const bool parent_was_blank = !find_parent(family, place, Level::breakdown);
    roll_up(parent_or_placeholder(family, place, Level::breakdown), details);
    recompute_subtotal_rows(family);

    Line& summary = parent_or_placeholder(family, place, Level::summary);
    // Then the breakdown page had nothing to register, and has not made the summary line a parent.
    if (parent_was_blank) roll_up(summary, breakdown_of(family));
    take_sums(summary, total_of(breakdown_of(family)));
}

void exempt_details(db::Connection& local, const Line& summary) {
    local.run("update M_2W set KU_TAX = :EXEMPT where L_KUBUN = :L and S_KUBUN > 0",
              {{"EXEMPT", tax_exempt}, {"L", summary.L_KUBUN}});
}

}  // namespace

void Levels::register_page(Level level) {
    if (!rows(level).is_open()) return;
    rows(level).finish_editing();
    db::Transaction tx{local_};
    level == Level::summary ? write_summary() : write_lower_page(level);
    tx.commit();
    for (const Level above : all_levels) {
        if (above < level) rows(above).reload_row();
    }
}

void Levels::write_summary() {
    const Lines stored = stored_summary(page(Level::summary), free_code(Level::summary));
    delete_lines(local_, all_lines, {"M_KUBUN = 0 and S_KUBUN = 0"});
    delete_lines(local_, all_lines, {"L_KUBUN = 0"});
    insert_lines(local_, all_lines, stored);
}

void Levels::write_lower_page(Level level) {
    const Place here = place(level);
    if (here.parent().is_subtotal() || here.parent().L_KUBUN == 0) return;

    // A detail page keeps whatever lines its own line test keeps: a remark, a unit or a price alone is kept too.
    Lines stored;
    if (const Lines lines = page(level); level == Level::detail) {
        stored = stored_details(lines, here, price_unit());
    } else if (breakdown_has_content(lines)) {
        stored = stored_breakdown(lines, here, price_unit(), free_code(level), edition_.uses_work_categories());
    }
    delete_lines(local_, all_lines, page_lines(here));
    insert_lines(local_, all_lines, stored);
    if (level == Level::breakdown && here.summary.KU_TAX > 0) exempt_details(local_, here.summary);
    roll_up_parents(here, stored);
    show_parents(here);
}

void Levels::roll_up_parents(const Place& place, const Lines& stored) {
    edit_lines(local_, family_of(place), [&](Lines& family) {
        if (stored.empty()) {
            if (Line* parent = find_parent(family, place, place.parent().level())) unmark(*parent);
        } else if (place.level == Level::detail) {
            roll_up_details(family, place, stored);
        } else {
            roll_up(parent_or_placeholder(family, place, Level::summary), stored);
        }
    });
    edit_lines(local_, page_lines({}), [](Lines& summary) { recompute_subtotal_rows(summary); });
}

/// The pages above stay open while this one is edited, and their markers decide where the user can go from here.
void Levels::show_parents(const Place& place) {
    Lines family = read_lines(local_, all_lines, family_of(place));
    db::Transaction tx{local_};
    for (const Level above : all_levels) {
        Line* stored = above < place.level ? find_parent(family, place, above) : nullptr;
        if (!stored) continue;
        const Line shown = current(above);
        stored->CNT = shown.CNT;
        const db::Values changes = changed_values(shown, *stored);
        if (!changes.empty()) tx.update(page_table(above), changes, {{"CNT", shown.CNT}});
    }
    tx.commit();
}

}  // namespace estimating
