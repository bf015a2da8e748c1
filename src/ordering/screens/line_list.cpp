#include "ordering/screens/line_list.h"

#include "common/screens/calculator_dialog.h"
#include "common/screens/calendar_dialog.h"
#include "common/screens/pickers/category_pickers.h"
#include "common/screens/pickers/estimate_line_picker.h"
#include "common/screens/pickers/materials_picker.h"
#include "common/screens/pickers/phrase_picker.h"
#include "common/screens/pickers/trader_picker.h"
#include "ordering/screens/order_list.h"
#include "platform/ui/colors.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

constexpr auto hiragana = ui::InputMode::hiragana;
constexpr auto closed = ui::InputMode::closed;
constexpr int remarks_phrases = -102;
constexpr int row_pixels = 21;
// A quantity and a price within these keep their amount to fifteen digits, every yen of it.
constexpr text::NumberRange quantities{-9999999.99, 9999999.99};
constexpr text::NumberRange prices{-99999999, 99999999};

const ui::GridColumn columns_of_lines[] = {
    {.field = "№", .title = "№", .width = 32},
    {.field = "T_NAME01", .title = "名　称", .width = 210, .input = hiragana},
    {.field = "T_NAME02", .title = "摘　要", .width = 212, .input = hiragana},
    {.field = "KIN_05", .title = "設計予算", .width = 102, .read_only = true, .input = closed},
    {.field = "J_KAZU", .title = "数 量", .width = 74, .input = closed, .range = quantities},
    {.field = "TAN", .title = "単位", .width = 44, .input = hiragana},
    {.field = "KIN_01", .title = "単　価", .width = 102, .input = closed, .range = prices},
    {.field = "KIN_03", .title = "金　額", .width = 102, .read_only = true},
    {.field = "S_NAME", .title = "業者名", .width = 109, .read_only = true},
    {.field = "H_DATE", .title = "発注日", .width = 72, .align = ui::Align::center, .input = closed},
    {.field = "T_NAME03", .title = "備考", .width = 172, .input = closed},
};

}  // namespace

std::span<const ui::GridColumn> line_columns() {
    return columns_of_lines;
}

LineList::LineList(Desk& desk, WorkTypeEdit& edit)
    : LineGrid{"DBGrid2", edit.lines, columns_of_lines}, desk_{desk}, edit_{edit} {
    set_row_colors([this](const db::Record& line) {
        const bool is_yellow = line["HT_NO"].integer() > 0 && !is_marked(line.number());
        return is_yellow ? ui::CellColors{ui::colors::info, ui::colors::black} : ui::CellColors{};
    });
    edit_.lines.after_scroll += [this] { set_read_only(edit_.lines["HT_NO"].integer() != 0); };
    edit_.lines.on_new_row += [this] { select_field("T_NAME01"); };
    edit_.on_refused_figure += [this](const QString& field) { select_field(field); };

    on_key += [this](ui::Key& key) { take_key(key); };
    on_return += [this] { confirm_cell(); };
    on_double_click += [this] { edit_cell(); };
    on_exit += [this] { ui::guarded([this] { leave(); }); };
    on_column_enter += [this](const ui::GridColumn& column) {
        if (has_focus()) set_always_editing(column.field.startsWith("T_NAME") || column.field == "TAN");
    };
    // A text shows as soon as its cell is left what the line keeps of it, as Enter and the row's registration store it.
    on_column_exit += [this](const ui::GridColumn& column) {
        if (!edit_.is_open() || edit_.lines.state() == db::Dataset::State::browse) return;
        const db::Value typed = edit_.lines[column.field];
        if (typed.is_null()) return;
        if (const QString kept = kept_text(column.field, typed.text()); kept != typed.text()) {
            edit_.lines.set(column.field, kept);
        }
    };
    on_cell_click += [this](const ui::GridColumn& column) {
        const bool marks = column.field == "№" && !edit_.lines.is_empty();
        set_multi_select(marks);
        if (marks) set_marked(edit_.lines.record_number());
    };
}

void LineList::allow_design_budget_edits() {
    change_column("KIN_05", [](ui::GridColumn& column) { column.read_only = false; });
}

void LineList::take_key(ui::Key& key) {
    if (!edit_.is_open()) return;
    if (key.is(Qt::Key_Up) || key.is(Qt::Key_Down) || key.is(Qt::Key_Tab)) edit_.compute_line();
    if (key.is(Qt::Key_Delete)) take_delete(key);
    if (key.is(Qt::Key_Insert)) {
        key.consume();
        insert_line();
    }
}

void LineList::take_delete(ui::Key& key) {
    // What came from the estimate can be typed over, but not wiped out.
    if (key.control() || edit_.lines["KIN_05"].number() != 0) key.consume();
    if (is_read_only()) return;

    if (selected_field() == "S_NAME" && edit_.lines["T_CD_2"].integer() != 0) {
        OrderLine line = edit_.current_line();
        line.order.trader = 0;
        line.trader_name.clear();
        edit_.replace_line(line);
    }
    if (key.control() && desk_.is_administrator && may_remove() && ui::confirm("この行を削除しますか？")) {
        edit_.remove_current_line();
    }
}

void LineList::confirm_cell() {
    if (!edit_.is_open()) return;
    edit_.compute_line();
    const OrderLine line = edit_.current_line();
    const bool can_change = !line.order.is_ordered();

    if (can_change && selected_field() == "T_NAME01" && line.is_nameless()) {
        desk_.pickers.materials().place_at(desk_.window.at(20, 100));
        if (!pick_materials()) return;
    } else if (can_change && selected_field() == "TAN" && line.unit.isEmpty()) {
        const int left = cell_rect(1, selected_index()).left();
        desk_.pickers.unit().place_at(desk_.window.at(left, 100 + edit_.lines.record_number() * row_pixels));
        if (const auto unit = desk_.pickers.unit().pick()) edit_.lines.set("TAN", *unit);
    } else if (is_last_column_selected()) {
        edit_.lines.next();
        return select_field("T_NAME01");
    }
    ui::grid_next_column(*this);
}

void LineList::leave() {
    set_always_editing(false);
    edit_.lines.finish_editing();
    if (!edit_.is_changed()) return;
    edit_.write_back();
    edit_.lines.first();
}

void LineList::insert_line() {
    if (edit_.is_open()) edit_.insert_line();
}

void LineList::append_line() {
    if (edit_.is_open()) edit_.append_line();
}

void LineList::refer_to_estimate() {
    if (!edit_.is_open()) return;
    const OrderLine line = edit_.current_line();
    if (line.design_budget != 0 || line.price.value_or(0) != 0 || line.quantity.value_or(0) != 0) edit_.insert_line();
    if (desk_.pickers.estimate_lines().pick()) edit_.take_pick_list(false);
}

// Only the current line's design budget counts, whatever else is marked.
bool LineList::may_remove() {
    return !edit_.lines.is_empty() && edit_.current_line().design_budget == 0;
}

void LineList::copy() {
    if (edit_.lines.is_empty()) return;
    edit_.copy_lines(chosen_records());
    clear_marks();
}

void LineList::cut() {
    if (!may_remove()) return;
    edit_.cut_lines(chosen_records());
    clear_marks();
}

void LineList::delete_lines() {
    if (!desk_.is_administrator || !may_remove()) return;
    edit_.delete_lines(chosen_records());
    clear_marks();
}

void LineList::paste() {
    if (edit_.is_open()) edit_.take_pick_list(!edit_.current_line().is_nameless());
}

void LineList::edit_cell() {
    const OrderLine line = edit_.current_line();
    if (edit_.lines.is_empty() || line.order.is_ordered()) return;

    const QString field = selected_field();
    if (field == "J_KAZU") return calculate(with_quantity);
    if (field == "KIN_01") return calculate(with_price);
    if (field == "T_NAME03") return pick_remarks(line);
    if (field == "TAN") return pick_unit(line);
    if (field == "H_DATE") return pick_date(line);
    if (field == "S_NAME") return pick_trader(line);
    if ((field == "T_NAME01" || field == "T_NAME02") && line.is_nameless()) {
        desk_.pickers.materials().start_at(edit_.work_type().major, edit_.work_type().middle);
        pick_materials();
    }
}

// The calculator admits what the cell admits when it is typed, and refuses it by the column's title.
void LineList::calculate(OrderLine (*with)(OrderLine, double)) {
    const ui::GridColumn& column = selected_column();
    const auto result = desk_.pickers.calculator().calculate(
        edit_.lines[column.field].text(), {{column.title, column.range.value_or(text::NumberRange{})}});
    if (result) edit_.replace_line(with(edit_.current_line(), result->value));
}

bool LineList::pick_materials() {
    if (!desk_.pickers.materials().pick()) return false;
    edit_.take_pick_list(false);
    return true;
}

void LineList::pick_remarks(OrderLine line) {
    line.remarks = desk_.pickers.phrase().pick(remarks_phrases).value_or(QString{});
    if (!line.remarks.isEmpty()) store(line);
}

void LineList::pick_unit(OrderLine line) {
    const auto unit = desk_.pickers.unit().pick();
    if (!unit) return;
    line.unit = *unit;
    store(line);
}

void LineList::pick_date(OrderLine line) {
    const auto date = common::calendar_of(this).pick();
    if (!date) return;
    line.order.date = *date;
    store(line);
}

void LineList::pick_trader(OrderLine line) {
    common::TraderPicker& picker = desk_.pickers.trader();
    picker.place_at(desk_.window.at(desk_.window.width() - picker.width() - 200, 100));
    const auto trader = pick_trader_for(desk_, edit_.work_type());
    if (!trader) return;
    line.order.trader = trader->T_CD;
    line.trader_name = trader->T_NAME03;
    store(line);
}

void LineList::store(const OrderLine& line) {
    edit_.replace_line(line);
    edit_.write_back();
}

}  // namespace ordering
