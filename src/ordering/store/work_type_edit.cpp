// Between the job's tables and the edit tables. What the user does to lines and orders is in work_type_commands.cpp.
#include "ordering/store/work_type_edit.h"

#include <algorithm>

#include "ordering/store/budget_rows.h"
#include "ordering/store/masters.h"
#include "ordering/store/work_tables.h"

namespace ordering {
namespace {

/// A percentage alone makes no stage.
bool is_percentage(const QString& column) {
    return std::ranges::any_of(stage_columns(), [&](const StageColumns& stage) { return stage.percent == column; });
}

/// What a remembered row hands to the rebuilt one; nothing when it has no stages.
db::Values stages_of(const db::Row& remembered) {
    db::Values stages;
    bool has_stages = false;
    for (const QString& column : work_period_columns()) {
        if (remembered[column].text().isEmpty()) continue;
        stages.push_back({column, remembered[column]});
        has_stages |= !is_percentage(column);
    }
    if (!has_stages) return {};
    for (const StageColumns& stage : stage_columns()) stages.push_back({stage.code, remembered[stage.code].integer()});
    for (const char* code : {"KU_TAX", "KU_TAX_K"}) stages.push_back({code, remembered[code].integer()});
    stages.push_back({"TAX_RATE", remembered["TAX_RATE"].number()});
    return stages;
}

}  // namespace

WorkTypeEdit::WorkTypeEdit(WorkDatabase& local) : lines{local}, orders{local}, local_{local} {
    lines.calculate("№", [](const db::Record& line) { return line.number(); });
    lines.set_format("J_KAZU", quantity_format);
    lines.set_format("H_DATE", date_format);
    for (const char* amount : {"KIN_01", "KIN_03", "KIN_05"}) lines.set_format(amount, amount_format, "#");
    format_budget_rows(orders);

    lines.before_post += [this] { compute_draft(); };
    lines.after_post += [this] { follow_post(); };
    lines.on_new_row += [this] { splice(static_cast<int>(lines_.size()), 0, {OrderLine{}}, std::nullopt); };
}

void WorkTypeEdit::open(WorkType work_type, const QString& name, Opening opening) {
    close();
    const bool by_choice = opening == Opening::by_choice;
    work_type_ = work_type;
    name_ = name;
    gathers_unset_ = by_choice && work_type.code() == 0;

    OrderLines stored;
    for (const db::Row& row :
         local_.rows("select * from DAT_JIKKOU_MEISAI where " + line_scope() + " order by S_KUBUN, CNT", scope())) {
        stored.push_back(line_of(row));
    }
    OrderLines edited = arranged_for_editing(std::move(stored), by_choice ? Repeats::kept : Repeats::merged);
    if (by_choice && edited.empty()) edited.push_back(starting_line(name));
    edited = numbered(std::move(edited));
    const bool recomputes = by_choice && !edited[0].order.is_ordered() && computed(edited[0]) != edited[0];
    if (recomputes) edited[0] = computed(edited[0]);

    db::Transaction tx{local_};
    fill_line_table(tx, edited);
    for (const QString table : {"DAT_JIKKOU2", "DAT_JIKKOU3"}) {
        tx.run("delete from " + table);
        tx.run("insert into " + table + " select * from DAT_JIKKOU where " + order_scope(), scope());
        if (gathers_unset_) tx.run("update " + table + " set KOUSYU = 0");
    }
    if (by_choice) rebuild_orders(tx, sum_by_order(edited, Summing::while_typing), Summing::while_typing);
    tx.commit();

    lines_ = std::move(edited);
    orders.open("select * from DAT_JIKKOU2 order by HT_NO, T_CD_2, H_DATE");
    lines.open_table("DAT_JIKKOU_MEISAI2", "CNT");
    if (recomputes) local_.report_change();
}

void WorkTypeEdit::close() {
    lines.close();
    orders.close();
    lines_.clear();
    sums_shown_.reset();
    changed_ = false;
}

OrderLine WorkTypeEdit::current_line() {
    lines.finish_editing();
    return lines.is_empty() ? OrderLine{} : lines_[lines.record_number() - 1];
}

OrderLines WorkTypeEdit::edited_lines() {
    lines.finish_editing();
    return lines_;
}

void WorkTypeEdit::write_back() {
    apply({.lines = edited_lines(), .writes_back = true});
}

void WorkTypeEdit::settle() {
    apply({.lines = edited_lines(),
           .summing = Summing::for_budget,
           .writes_back = true,
           .after = [this](db::Transaction&) { tidy_budget(local_); }});
}

// What leaves the lines as they were, such as an order's own trader picked again, holds back no slip.
void WorkTypeEdit::change(Change change) {
    const bool writes_back = change.writes_back;
    if (!apply(std::move(change))) return;
    changed_ = !writes_back;
    local_.report_change();
}

bool WorkTypeEdit::apply(Change change) {
    OrderLines& edited = change.lines;
    db::Transaction tx{local_};
    if (change.before) change.before(tx);
    if (change.summing) {
        // The job's budget must not count lines that the job does not keep.
        const bool is_final = change.writes_back && change.summing == Summing::for_budget;
        rebuild_orders(tx, sum_by_order(is_final ? lines_to_keep(edited, work_type_) : edited, *change.summing),
                       *change.summing);
    }
    // Repeated lines, shown once, are also written once.
    const bool job_loses_lines = change.writes_back && job_line_count() != lines_to_keep(edited, work_type_).size();
    if (change.writes_back) {
        hand_to_job(tx, edited);
        std::erase_if(edited, is_unpriced_free_line);
    }
    edited = numbered(std::move(edited));
    const bool lines_differ = edited != lines_;
    if (lines_differ) fill_line_table(tx, edited);
    if (change.after) change.after(tx);
    tx.commit();

    lines_ = std::move(edited);
    sums_shown_.reset();
    if (change.writes_back) changed_ = false;
    if (lines_differ) lines.reload();
    orders.reload();
    return lines_differ || job_loses_lines;
}

std::size_t WorkTypeEdit::job_line_count() const {
    return local_.first("select count(*) from DAT_JIKKOU_MEISAI where " + line_scope(), scope())
        .value()
        .at(0)
        .integer();
}

OrderLines WorkTypeEdit::numbered(OrderLines unnumbered) const {
    for (int place = 0; OrderLine & line : unnumbered) {
        line.work_type = work_type_;
        line.place = ++place;
        line.execution_budget = execution_share(line);
    }
    return unnumbered;
}

db::Values WorkTypeEdit::scope() const {
    return {{"L_KUBUN", work_type_.major}, {"M_KUBUN", work_type_.middle}, {"KOUSYU", work_type_.code()}};
}

QString WorkTypeEdit::line_scope() const {
    return gathers_unset_ ? "L_KUBUN = 0 or M_KUBUN = 0" : "L_KUBUN = :L_KUBUN and M_KUBUN = :M_KUBUN";
}

QString WorkTypeEdit::order_scope() const {
    return gathers_unset_ ? "KOUSYU < 100 or mod(KOUSYU, 100) = 0" : "KOUSYU = :KOUSYU";
}

void WorkTypeEdit::fill_line_table(db::Transaction& tx, const OrderLines& edited) const {
    tx.run("delete from DAT_JIKKOU_MEISAI2");
    for (const OrderLine& line : edited) ordering::insert_line(tx, "DAT_JIKKOU_MEISAI2", line, line.place);
}

void WorkTypeEdit::rebuild_orders(db::Transaction& tx, const std::vector<OrderSum>& sums, Summing summing) const {
    const bool typing = summing == Summing::while_typing;
    tx.run("delete from DAT_JIKKOU2");
    for (const OrderSum& sum : sums) {
        const auto& [design, execution, ordered] = sum.amounts;
        const bool has_difference = !typing || ordered != 0 || execution == 0;
        db::Values row = key_values(sum.key);
        row.insert(
            row.end(),
            {{"KOUSYU", work_type_.code()},
             {"KOUSYUMEI", db::null_if_empty(name_)},
             {"S_NAME", db::null_if_empty(typing ? sum.trader_name : listed_trader_name(local_, sum.key.trader))},
             {"KAMOKU", sum.largest_kind.value_or(0)},
             {"KIN_03", execution},
             {"KIN_04", ordered},
             {"KIN_05", design},
             {"KIN_06", has_difference ? design - ordered : db::null}});
        tx.insert("DAT_JIKKOU2", row);
    }
    restore_stages(tx);
}

void WorkTypeEdit::restore_stages(db::Transaction& tx) const {
    for (const db::Row& remembered : local_.rows("select * from DAT_JIKKOU3")) {
        const db::Values stages = stages_of(remembered);
        if (!stages.empty()) tx.update("DAT_JIKKOU2", stages, key_values(order_key_of(remembered)));
    }
}

void WorkTypeEdit::hand_to_job(db::Transaction& tx, const OrderLines& edited) const {
    tx.run("delete from DAT_JIKKOU_MEISAI where " + line_scope(), scope());
    for (const OrderLine& line : lines_to_keep(edited, work_type_)) {
        ordering::insert_line(tx, "DAT_JIKKOU_MEISAI", line, line.place);
    }
    tx.run("delete from DAT_JIKKOU where " + order_scope(), scope());
    tx.run("update DAT_JIKKOU2 set L_KUBUN = :L_KUBUN, M_KUBUN = :M_KUBUN, KOUSYU = :KOUSYU", scope());
    tx.run("insert into DAT_JIKKOU select * from DAT_JIKKOU2");
}

void WorkTypeEdit::compute_line() {
    if (lines.is_empty() || order_key_of(lines.row()).is_ordered()) return;
    const auto asked = computing_.hold();
    lines.edit();
    lines.post();
}

void WorkTypeEdit::compute_draft() {
    const OrderLine draft = line_of(lines.row());
    if (!computing_ && draft == lines_[lines.record_number() - 1]) return;
    for (const auto& [column, value] : line_values(computed(draft))) {
        if (lines[column] != value) lines.set(column, value);
    }
}

void WorkTypeEdit::follow_post() {
    const OrderLine posted = line_of(lines.row());
    const bool differs = std::exchange(lines_[lines.record_number() - 1], posted) != posted;
    if (!differs && !computing_) return;
    // A line recomputed as it stood is no change, though the orders are summed again.
    if (differs) {
        changed_ = true;
        local_.report_change();
    }

    std::vector<OrderSum> sums = sum_by_order(lines_, Summing::while_typing);
    if (sums == sums_shown_) return;
    db::Transaction tx{local_};
    rebuild_orders(tx, sums, Summing::while_typing);
    tx.commit();
    sums_shown_ = std::move(sums);
    orders.reload();
}

}  // namespace ordering
