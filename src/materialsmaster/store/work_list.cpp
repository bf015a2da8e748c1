#include "materialsmaster/store/work_list.h"

#include <algorithm>
#include <ranges>
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/text/cp932.h"

namespace materialsmaster {

WorkList::WorkList(db::Connection& local, Layout layout) : local_{local}, view_{local}, layout_{std::move(layout)} {
    view_.calculate("№", [](const db::Record& row) { return row.number(); });
    view_.before_post += [this] { shorten_texts(); };
    // The grid's own keys add and delete rows too.
    view_.on_new_row += [this] {
        if (leaves_new_row_pending()) return;
        try {
            insert_at(view_.record_number());
        } catch (...) {
            view_.cancel();
            throw;
        }
    };
    view_.after_delete += [this] { close_gap(stored_rows(), view_.record_number()); };
}

db::Rows WorkList::rows() {
    if (!view_.is_open()) return {};
    view_.finish_editing();
    return stored_rows();
}

void WorkList::insert_row() {
    if (!view_.is_open()) return;
    view_.finish_editing();
    insert_at(wanted_place());
}

void WorkList::remove_row() {
    if (view_.state() == db::Dataset::State::insert) return view_.cancel();
    if (view_.is_empty()) return;
    db::Rows list = stored_rows();
    list.erase(list.begin() + (view_.record_number() - 1));
    close_gap(std::move(list), view_.record_number());
}

void WorkList::copy(const std::vector<int>& records) {
    const db::Rows list = rows();
    clipboard_.clear();
    for (const int record : records) {
        if (record >= 1 && record <= std::ssize(list)) clipboard_.push_back(list[record - 1]);
    }
}

void WorkList::cut(const std::vector<int>& records) {
    db::Rows list = rows();
    if (list.empty()) return;
    const bool was_changed = is_changed();
    db::Rows taken;
    for (const int record : records | std::views::reverse) {
        if (record < 1 || record > std::ssize(list)) continue;
        taken.push_back(list[record - 1]);
        list.erase(list.begin() + (record - 1));
    }
    finish_move(std::move(list), view_.record_number());
    clipboard_.assign(taken.rbegin(), taken.rend());
    after_cut_.reset();
    if (!was_changed) after_cut_ = registered_part(rows());
}

bool WorkList::is_changed_only_by_cut() {
    return has_clipboard() && after_cut_ && is_changed() && same_rows(registered_part(rows()), *after_cut_);
}

void WorkList::paste() {
    if (!view_.is_open()) return;
    db::Rows list = rows();
    // The rows follow a blank row, which is then dropped as nameless.
    const int place = is_filled(view_.row()) ? add_new_row(list, wanted_place()) : view_.record_number();
    list.insert(list.begin() + place, clipboard_.begin(), clipboard_.end());
    finish_move(std::move(list), place);
    clipboard_.clear();
}

db::Row WorkList::blank_row() {
    ensure_table();
    return {columns_, std::vector<db::Value>(columns_->all().size())};
}

db::Row WorkList::row_from(const db::Row& source) {
    db::Row row = blank_row();
    for (const auto& [column, value] : source.values()) row.set(column, value);
    return row;
}

void WorkList::rewrite(db::Rows rows, int cursor) {
    int number = 0;
    for (db::Row& row : rows) row.set(layout_.counter, ++number);
    store(rows, cursor);
}

void WorkList::store(const db::Rows& rows, int cursor) {
    ensure_table();
    db::Transaction tx{local_};
    tx.run("delete from " + layout_.table);
    for (const db::Row& row : rows) tx.insert(layout_.table, row.values());
    tx.commit();

    view_.is_open() ? view_.reload() : view_.open_table(layout_.table, layout_.counter);
    if (!view_.is_empty()) view_.go_to(std::clamp(cursor, 1, view_.count()));
}

bool WorkList::is_changed() {
    return view_.is_open() && !is_as_loaded(rows());
}

bool WorkList::same_rows(const std::vector<db::Values>& these, const std::vector<db::Values>& those) {
    const auto same_values = [](const db::Values& one_row, const db::Values& other_row) {
        return std::ranges::equal(one_row, other_row, [](const db::NamedValue& one, const db::NamedValue& other) {
            return one.name == other.name && one.value == other.value;
        });
    };
    return std::ranges::equal(these, those, same_values);
}

bool WorkList::is_as_loaded(const db::Rows& rows) const {
    return same_rows(registered_part(rows), as_loaded_);
}

void WorkList::note_loaded(db::Connection& shared, const db::RowSet& stored) {
    note_rows();
    note_version(shared, stored);
}

void WorkList::note_rows(const db::Rows& rows) {
    as_loaded_ = registered_part(rows);
    after_cut_.reset();
}

void WorkList::note_version(db::Connection& shared, const db::RowSet& stored) {
    stored_ = stored;
    expected_ = db::version_of(shared, {&stored, 1});
}

bool WorkList::is_as_known(db::Connection& shared) {
    if (!view_.is_open() || !stored_ || expected_.loaded.is_null()) return false;
    const db::Value stored = db::version_of(shared, {&*stored_, 1});
    return stored == expected_.loaded || (!expected_.changes_here.isEmpty() && stored == expected_.version_here);
}

void WorkList::note_change_here(db::Connection& shared, const QString& change) {
    if (!view_.is_open() || !stored_) return;
    const db::Value stored = db::version_of(shared, {&*stored_, 1});
    if (change.isEmpty() && expected_.changes_here.isEmpty()) {
        expected_.loaded = stored;
        return;
    }
    if (!change.isEmpty() && !expected_.changes_here.contains(change)) expected_.changes_here << change;
    // Unchanged, the master is as the list was loaded from it, and so it still registers.
    if (stored == expected_.loaded) {
        expected_.changes_here.clear();
        return;
    }
    expected_.version_here = stored;
}

std::vector<db::Values> WorkList::registered_part(const db::Rows& rows) const {
    std::vector<db::Values> part;
    for (const db::Row& row : rows) {
        if (!is_named(row)) continue;
        db::Values& values = part.emplace_back(row.values());
        std::erase_if(values, [this](const db::NamedValue& value) { return value.name == layout_.counter; });
    }
    return part;
}

bool WorkList::has_any(const db::Row& row, const QStringList& columns) {
    return std::ranges::any_of(columns, [&](const QString& column) { return !row[column].text().isEmpty(); });
}

void WorkList::ensure_table() {
    if (columns_) return;
    db::ensure_table(local_, layout_.table, layout_.definition);
    columns_ = std::make_shared<db::Columns>(db::columns_of(local_, layout_.table));
}

db::Rows WorkList::stored_rows() {
    return local_.rows("select * from " + layout_.table + " order by " + layout_.counter);
}

int WorkList::wanted_place() const {
    return view_.record_number() + (view_.at_end() ? 1 : 0);
}

int WorkList::add_new_row(db::Rows& rows, int wanted) {
    const int place = std::min(place_for_new_row(rows, wanted), static_cast<int>(rows.size()) + 1);
    rows.insert(rows.begin() + (place - 1), new_row());
    for (db::Row& row : rows) settle(row);
    return place;
}

void WorkList::insert_at(int wanted) {
    db::Rows list = stored_rows();
    const int place = add_new_row(list, wanted);
    rewrite(std::move(list), place);
}

void WorkList::close_gap(db::Rows rows, int cursor) {
    for (db::Row& row : rows) settle(row);
    rewrite(std::move(rows), cursor);
}

void WorkList::finish_move(db::Rows rows, int cursor) {
    std::erase_if(rows, [this](const db::Row& row) { return !is_named(row); });
    for (db::Row& row : rows) settle_moved(row);
    rewrite(std::move(rows), cursor);
}

void WorkList::shorten_texts() {
    for (const auto& [column, bytes] : layout_.byte_limits) {
        const QString typed = view_[column].text();
        if (text::byte_width(typed) > bytes) view_.set(column, text::cut_bytes(typed, bytes));
    }
}

}  // namespace materialsmaster
