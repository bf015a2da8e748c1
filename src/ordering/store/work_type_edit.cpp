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

    lines.before_post += [this] { post_line(); };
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
    // The first line offered is worked out anew, which changes the job where it then comes out otherwise.
    OrderLines offered = edited;
    if (by_choice && !offered[0].order.is_ordered()) offered[0] = computed(offered[0]);

    JobWrite write{local_};
    fill_line_table(write.tx, edited);
    for (const QString table : {"DAT_JIKKOU2", "DAT_JIKKOU3"}) {
        write.tx.run("delete from " + table);
        write.tx.run("insert into " + table + " select * from DAT_JIKKOU where " + order_scope(), scope());
        if (gathers_unset_) write.tx.run("update " + table + " set KOUSYU = 0");
    }
    if (by_choice) rebuild_orders(write.tx, sum_by_order(offered, Summing::while_typing), Summing::while_typing);
    store_lines(write, edited, offered);
    write.commit();

    lines_ = std::move(offered);
    orders.open("select * from DAT_JIKKOU2 order by HT_NO, T_CD_2, H_DATE");
    lines.open_table("DAT_JIKKOU_MEISAI2", "CNT");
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
    const auto tidy = [](JobWrite& write) { tidy_budget(write); };
    apply({.lines = edited_lines(), .summing = Summing::for_budget, .writes_back = true, .after = tidy});
}

void WorkTypeEdit::change(Change change) {
    const bool writes_back = change.writes_back;
    if (apply(std::move(change)) && !writes_back) changed_ = true;
}

// What leaves the lines as they were, such as an order's own trader picked again, writes no line and so holds back no
// slip.
bool WorkTypeEdit::apply(Change change) {
    OrderLines& edited = change.lines;
    JobWrite write{local_};
    if (change.before) change.before(write);
    if (change.summing) {
        // The job's budget must not count lines that the job does not keep.
        const bool is_final = change.writes_back && change.summing == Summing::for_budget;
        rebuild_orders(write.tx, sum_by_order(is_final ? lines_to_keep(edited, work_type_) : edited, *change.summing),
                       *change.summing);
    }
    edited = numbered(std::move(edited));
    bool lines_differ = store_lines(write, lines_, edited) > 0;
    // Handing the lines to the job is no change of it, nor is the edit's letting go of what the job does not keep.
    if (change.writes_back) {
        hand_to_job(write.tx, edited);
        if (std::erase_if(edited, is_empty_free_line) > 0) {
            edited = numbered(std::move(edited));
            fill_line_table(write.tx, edited);
            lines_differ = true;
        }
    }
    if (change.after) change.after(write);
    write.commit();

    lines_ = std::move(edited);
    sums_shown_.reset();
    if (change.writes_back) changed_ = false;
    if (lines_differ) lines.reload();
    orders.reload();
    return lines_differ;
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

// A line's place is its counter in the edit table.
int WorkTypeEdit::store_lines(JobWrite& write, const OrderLines& stored, const OrderLines& edited) const {
    int changed = 0;
    for (const OrderLine& line : edited) {
        const auto place = static_cast<std::size_t>(line.place);
        if (place > stored.size()) {
            ordering::insert_line(write, "DAT_JIKKOU_MEISAI2", line, line.place);
            ++changed;
        } else if (!is_same_line(line, stored[place - 1])) {
            changed += write.update("DAT_JIKKOU_MEISAI2", line_values(line), {{"CNT", line.place}});
        }
    }
    return changed +
           write.run("delete from DAT_JIKKOU_MEISAI2 where CNT > :CNT", {{"CNT", static_cast<int>(edited.size())}});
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

// The line that is being posted is stored here, worked out, and only where it then differs from what is stored. A line
// recomputed as it stood is no change, though the orders are summed again.
void WorkTypeEdit::post_line() {
    if (lines.state() != db::Dataset::State::edit) return;
    const int record = lines.record_number();
    const OrderLine draft = line_of(lines.row());
    const OrderLine& stored = lines_.at(record - 1);
    OrderLine line = [&] {
        try {
            return computing_ || !is_same_line(draft, stored) ? computed(draft) : draft;
        } catch (const FigureRefusal& refusal) {
            on_refused_figure(refusal.field());
            throw;
        }
    }();
    // The starting line is the work type's own, kept only with a trader or an amount, until the user writes a text of
    // theirs into it: then it is a line as any other, which its texts keep.
    if (stored.kind == line_kind::free &&
        (line.name != stored.name || line.description != stored.description || line.remarks != stored.remarks)) {
        line.kind = 0;
    }
    const bool differs = !is_same_line(line, stored);
    if (!differs && !computing_) return lines.read_back();

    OrderLines edited = lines_;
    edited[record - 1] = line;
    std::vector<OrderSum> sums = sum_by_order(edited, Summing::while_typing);
    const bool resums = sums != sums_shown_;
    JobWrite write{local_};
    store_lines(write, lines_, edited);
    if (resums) rebuild_orders(write.tx, sums, Summing::while_typing);
    write.commit();

    lines.read_back();
    lines_[record - 1] = line_of(lines.row());
    if (differs) changed_ = true;
    if (resums) {
        sums_shown_ = std::move(sums);
        orders.reload();
    }
}

}  // namespace ordering
