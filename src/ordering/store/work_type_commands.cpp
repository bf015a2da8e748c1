// What the user does to the lines and the orders of a work type.
#include <algorithm>

#include "common/store/pick_list.h"
#include "ordering/store/clipboard.h"
#include "ordering/store/masters.h"
#include "ordering/store/work_tables.h"
#include "ordering/store/work_type_edit.h"

namespace ordering {
namespace {

// Moved lines follow those that their new work type has.
constexpr int last_moved_place = 9999;
constexpr int place_of_moved_discount = 999999999;

OrderLines chosen(const OrderLines& lines, const std::vector<int>& records) {
    OrderLines picked;
    for (const int record : records) picked.push_back(lines.at(record - 1));
    return picked;
}

OrderLines without_unordered(OrderLines lines, const std::vector<int>& records) {
    std::erase_if(lines, [&](const OrderLine& line) {
        return !line.order.is_ordered() && std::ranges::binary_search(records, line.place);
    });
    return lines;
}

}  // namespace

void WorkTypeEdit::replace_line(const OrderLine& line) {
    OrderLines edited = edited_lines();
    OrderLine& current = edited.at(lines.record_number() - 1);
    const bool touches_orders = line.order != current.order || line.amount != current.amount ||
                                line.price != current.price || line.quantity != current.quantity;
    current = line;
    change({.lines = edited, .summing = touches_orders ? std::optional{Summing::for_budget} : std::nullopt});
}

/// Puts `added` in place of so many lines from `position` on, counted from 0, and goes there.
void WorkTypeEdit::splice(int position, int replaced, const OrderLines& added, std::optional<Summing> summing) {
    OrderLines edited = edited_lines();
    const auto at = edited.erase(edited.begin() + position, edited.begin() + position + replaced);
    edited.insert(at, added.begin(), added.end());
    std::ranges::transform(edited, edited.begin(), zero_filled);
    change({.lines = edited, .summing = summing});
    lines.go_to(std::min(position + 1, lines.count()));
}

void WorkTypeEdit::insert_line() {
    splice(std::max(lines.record_number() - 1, 0), 0, {OrderLine{}}, std::nullopt);
}

void WorkTypeEdit::append_line() {
    OrderLines edited = edited_lines();
    edited.emplace_back();
    change({.lines = edited});
    lines.go_to(lines.count());
}

void WorkTypeEdit::take_pick_list(bool keep_current) {
    const bool replaces = !keep_current && !lines.is_empty() && !current_line().order.is_ordered();
    splice(std::max(lines.record_number() - 1, 0), replaces ? 1 : 0, picked_lines(local_), Summing::for_budget);
}

void WorkTypeEdit::remove_current_line() {
    splice(lines.record_number() - 1, 1, OrderLines(lines.count() == 1 ? 1 : 0), Summing::for_budget);
}

void WorkTypeEdit::copy_lines(const std::vector<int>& records) {
    copy_to_clipboard(local_, chosen(edited_lines(), records));
}

void WorkTypeEdit::cut_lines(const std::vector<int>& records) {
    const OrderLines edited = edited_lines();
    change({.lines = without_unordered(edited, records), .summing = Summing::for_budget, .before = [&](JobWrite&) {
                copy_to_clipboard(local_, chosen(edited, records));
            }});
    lines.first();
}

void WorkTypeEdit::delete_lines(const std::vector<int>& records) {
    change({.lines = without_unordered(edited_lines(), records),
            .summing = Summing::for_budget,
            .before = [this](JobWrite&) { common::clear_pick_list(local_); }});
}

void WorkTypeEdit::move_lines(const std::vector<int>& records, WorkType target) {
    const OrderLines edited = edited_lines();
    const auto hand_over = [&](JobWrite& write) {
        int counter = last_moved_place - static_cast<int>(records.size());
        for (OrderLine line : chosen(edited, records)) {
            ++counter;
            if (line.order.is_ordered()) continue;
            line.work_type = target;
            line.place = line.is_discount() ? place_of_moved_discount : counter;
            ordering::insert_line(write, "DAT_JIKKOU_MEISAI", zero_filled(line), counter);
        }
        mark_work_type(local_, target.code());
        common::clear_pick_list(local_);
    };
    change({.lines = without_unordered(edited, records),
            .summing = Summing::for_budget,
            .writes_back = true,
            .after = hand_over});
}

OrderKey WorkTypeEdit::current_order() const {
    return order_key_of(orders.row());
}

void WorkTypeEdit::remember_stages() {
    JobWrite write{local_};
    write.tx.run("delete from DAT_JIKKOU3");
    write.tx.run("insert into DAT_JIKKOU3 select * from DAT_JIKKOU2");
    write.commit();
}

/// The stages that are remembered under `old_key` go along with the lines, and so does the cursor.
void WorkTypeEdit::rekey_orders(const db::Values& old_key, const db::Values& new_key,
                                const std::function<void(OrderLine&)>& change_line) {
    OrderLines edited = edited_lines();
    std::ranges::for_each(edited, change_line);
    db::Row order = orders.row();
    for (const auto& [column, value] : new_key) order.set(column, value);

    const auto carry_stages = [&](JobWrite& write) {
        remember_stages();
        write.tx.update("DAT_JIKKOU3", new_key, old_key);
    };
    change({.lines = edited, .summing = Summing::while_typing, .writes_back = true, .before = carry_stages});
    orders.locate(key_values(order_key_of(order)));
}

void WorkTypeEdit::assign_trader(int code, const QString& name) {
    const OrderKey order = current_order();
    rekey_orders(key_values(order), {{"T_CD_2", code}}, [&](OrderLine& line) {
        if (line.order != order) return;
        line.order.trader = code;
        line.trader_name = name;
    });
}

// The stages stay behind with the trader.
void WorkTypeEdit::clear_trader() {
    const OrderKey order = current_order();
    OrderLines edited = edited_lines();
    for (OrderLine& line : edited) {
        if (line.order != order) continue;
        line.order.trader = 0;
        line.trader_name.clear();
    }
    change({.lines = edited, .summing = Summing::while_typing, .writes_back = true});
    orders.first();
}

void WorkTypeEdit::set_order_date(QDate date) {
    const OrderKey order = current_order();
    rekey_orders(key_values(order), {{"H_DATE", date}}, [&](OrderLine& line) {
        if (line.order == order) line.order.date = date;
    });
}

void WorkTypeEdit::cancel_order() {
    const int number = current_order().number;
    rekey_orders({{"HT_NO", number}}, {{"HT_NO", 0}, {"H_DATE", db::null}}, [&](OrderLine& line) {
        if (line.order.number == number) line.order = {.trader = line.order.trader};
    });
}

void WorkTypeEdit::set_order_amount(double amount) {
    const OrderKey order = current_order();
    OrderLines edited = edited_lines();
    std::erase_if(edited, [&](const OrderLine& line) { return line.order == order && line.is_discount(); });
    double budget = 0;
    for (const OrderLine& line : edited) budget += line.order == order ? execution_share(line) : 0;
    edited.push_back(discount_line(order, orders["S_NAME"].text(), amount - budget));
    change({.lines = edited, .summing = Summing::while_typing, .writes_back = true});
}

}  // namespace ordering
