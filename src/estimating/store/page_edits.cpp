#include "estimating/store/page_edits.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "common/store/pick_list.h"
#include "estimating/rules/row_operations.h"
#include "estimating/rules/subtotals.h"
#include "estimating/store/line_tables.h"
#include "platform/text/cp932.h"

namespace estimating {
namespace {

const QString clipboard_rows = "M_2X2";
/// `M_NO` holds the number of the clipboard row that a line hangs on.
const QString clipboard_lower_lines = "M_2X";
const QString estimate_and_pages[] = {all_lines, "M_2W1", "M_2W2", "M_2W3"};

void erase_records(Lines& page, const std::vector<int>& records) {
    for (const int record : records | std::views::reverse) page.erase(page.begin() + record - 1);
}

void empty_clipboard(db::Connection& local) {
    delete_lines(local, clipboard_rows);
    delete_lines(local, clipboard_lower_lines);
}

}  // namespace

/// Replaces the page by what `edit` makes of it. A line that leaves the page takes its lower lines along.
void PageEdits::rewrite(const std::function<void(Lines&)>& edit) {
    levels_.change([&] {
        const Lines before = levels_.page(level_);
        Lines after = before;
        edit(after);
        for (const Line& line : before) {
            const auto is_it = [&](const Line& other) { return other.code(level_) == line.code(level_); };
            if (level_ != Level::detail && line.code(level_) > 0 && std::ranges::none_of(after, is_it)) {
                delete_lines(local_, all_lines, branch_of(line));
            }
        }
        delete_lines(local_, page_table(level_));
        insert_lines(local_, page_table(level_), after);
    });
}

Lines PageEdits::lines_below(const Line& line) {
    if (level_ == Level::detail) return {};
    Lines lines = read_lines(local_, all_lines, branch_of(line));
    std::erase_if(lines, [&](const Line& other) { return other.level() <= level_; });
    return lines;
}

void PageEdits::insert_line() {
    rewrite([&](Lines& page) { insert_empty_line(page, cursor(), levels_.place(level_), levels_.free_code(level_)); });
}

void PageEdits::copy_previous_line() {
    if (cursor() == 0) return;
    rewrite([&](Lines& page) {
        Line copy = page[cursor() - 1];
        const Lines below = lines_below(copy);
        if (level_ != Level::detail) copy.code(level_) = levels_.free_code(level_);
        insert_lines(local_, all_lines, moved_under(copy, below));
        page.insert(page.begin() + cursor(), copy);
        renumber(page);
    });
}

void PageEdits::insert_subtotal() {
    const bool at_end = rows().at_end();
    if (rows().is_empty() || (cursor() == 0 && !at_end)) return;
    int position = 0;
    rewrite([&](Lines& page) {
        Line subtotal;
        levels_.place(level_).adopt(subtotal, levels_.free_code(level_));
        position = estimating::insert_subtotal(page, cursor(), at_end, subtotal);
    });
    rows().go_to(position + 1);
}

void PageEdits::remove(const std::vector<int>& records) {
    const int afterwards = rows().record_number() - static_cast<int>(records.size()) + 1;
    rewrite([&](Lines& page) {
        erase_records(page, records);
        if (page.empty()) insert_empty_line(page, 0, levels_.place(level_), levels_.free_code(level_));
    });
    rows().go_to(std::clamp(afterwards, 1, rows().count()));
}

void PageEdits::remove_zero_quantities() {
    rewrite(
        [&](Lines& page) { std::erase_if(page, [&](const Line& line) { return is_zero_quantity(line, level_); }); });
    rows().first();
}

void PageEdits::fill_clipboard(const std::vector<int>& records, bool keeps_codes) {
    empty_clipboard(local_);
    int number = 0;
    for (const int record : records) {
        Line line = carried_part(line_of(rows().record(record).row()));
        Lines below = lines_below(line);
        line.CNT = ++number;
        for (Line& lower : below) lower.M_NO = number;
        if (!keeps_codes) line.L_KUBUN = line.M_KUBUN = line.S_KUBUN = 0;
        insert_lines(local_, clipboard_rows, {line});
        insert_lines(local_, clipboard_lower_lines, below);
    }
}

void PageEdits::copy(const std::vector<int>& records) {
    levels_.change([&] { fill_clipboard(records, false); });
}

void PageEdits::cut(const std::vector<int>& records) {
    rewrite([&](Lines& page) {
        fill_clipboard(records, true);
        erase_records(page, records);
        renumber(page);
    });
}

void PageEdits::paste(Level copied_on, const Progress& progress) {
    rewrite([&](Lines& page) {
        Clipboard clipboard{copied_on};
        // The lower lines are read at once, each group in the order of its own reading.
        std::map<int, Lines> lower_lines;
        for (Line& lower : read_lines(local_, clipboard_lower_lines)) {
            if (!lower.M_NO.is_empty()) lower_lines[lower.M_NO].push_back(std::move(lower));
        }
        for (const Line& line : read_lines(local_, clipboard_rows)) {
            const auto under = lower_lines.find(line.CNT);
            clipboard.branches.push_back({line, under == lower_lines.end() ? Lines{} : std::move(under->second)});
        }
        const Lines below =
            estimating::paste(page, cursor(), levels_.place(level_), levels_.free_code(level_), clipboard);
        insert_lines(local_, all_lines, below, [&](qsizetype written) {
            if (progress) progress(written, std::ssize(below));
        });
        empty_clipboard(local_);
    });
}

void PageEdits::take_pick_list() {
    Lines picked;
    for (const db::Row& row : common::read_pick_list(local_)) picked.push_back(line_of(row));
    if (picked.empty()) return;
    rewrite([&](Lines& page) {
        const bool after_all = rows().at_end() && !page.empty() && !page.back().is_blank();
        insert_picked(page, after_all ? static_cast<int>(page.size()) : cursor(), levels_.place(level_),
                      levels_.free_code(level_), picked, levels_.price_unit());
    });
}

void PageEdits::set_trader(int code, const QString& name) {
    constexpr int name_bytes = 20;
    const db::Values trader{{"S_CD", code}, {"S_NAME", db::null_if_empty(text::cut_bytes(name, name_bytes))}};
    levels_.change([&] {
        const Line line = levels_.current(level_);
        db::Transaction tx{local_};
        tx.update(page_table(level_), trader, {{"CNT", line.CNT}});
        if (line.KAMOKU >= marker::has_details && level_ != Level::detail) {
            auto [branch, values] = branch_of(line);
            values.insert(values.end(), trader.begin(), trader.end());
            tx.run("update M_2W set S_CD = :S_CD, S_NAME = :S_NAME where coalesce(S_CD, 0) = 0 and " + branch, values);
        }
        tx.commit();
    });
}

void PageEdits::clear_trader() {
    levels_.change([&] {
        const Line line = levels_.current(level_);
        const QString clear = "update %1 set S_CD = null, S_NAME = null where %2";
        local_.run(clear.arg(page_table(level_), "CNT = :CNT"), {{"CNT", line.CNT}});
        if (level_ == Level::detail) return;
        const Selection branch = branch_of(line);
        local_.run(clear.arg(all_lines, branch.condition), branch.values);
    });
}

void PageEdits::assign_category(const QString& name, int major, std::optional<int> middle) {
    levels_.change([&] {
        const Line line = levels_.current(level_);
        const db::NamedValue summary{"L_KUBUN", line.L_KUBUN};
        const db::NamedValue breakdown{"M_KUBUN", middle ? line.M_KUBUN : 0};
        db::Transaction tx{local_};
        for (const QString& table : estimate_and_pages) {
            tx.update(table, {{"BL_KUBUN", major}}, {summary});
            if (middle) tx.update(table, {{"BM_KUBUN", middle}}, {summary, breakdown});
            if (middle && level_ == Level::summary) continue;
            tx.update(table, {{"NAME01", name}, {"NAME02", db::null}}, {summary, breakdown, {"S_KUBUN", 0}});
        }
        tx.commit();
    });
}

bool has_clipboard_rows(db::Connection& local) {
    return local.first("select CNT from " + clipboard_rows).has_value();
}

void clear_dates(Levels& levels, const QString& column) {
    levels.change([&] {
        for (const QString& table : estimate_and_pages) {
            levels.local().run(QString{"update %1 set %2 = null where %2 is not null"}.arg(table, column));
        }
    });
}

void reprice_estimate(db::Connection& local, const RateChange& change) {
    edit_lines(local, {}, [&](Lines& estimate) { reprice(estimate, change); });
}

}  // namespace estimating
