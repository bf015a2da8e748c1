// Keys, columns and the recomputation. The pickers and switches of the cells are in line_grid_lookups.cpp.
#include "estimating/screens/levels/line_grid.h"

#include <algorithm>

#include "estimating/store/line_tables.h"
#include "platform/ui/colors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/grid_layout_file.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace estimating {
namespace {

constexpr QColor changed_row_color{215, 228, 242};
/// In a layout file this colour marks the columns that Enter passes on its way to the account item.
constexpr int account_area_color = 0x2FFFFF;

QString column_hint(const QString& field) {
    const QString calculator = "Spaceキー又は、ダブルクリックで電卓ウィンドウが開き計算結果をセットできます。";
    static const QHash<QString, QString> hints{
        {"NAME01", "空白Enterキー又は、ダブルクリックで工種・部材選択ウィンドウが開きマスターから参照セットできます。"},
        {"NAME02",
         "名称・摘要は半角４０文字までの入力が出来ます。摘要が空白の時、名称に４０文字以上入力されたら４１文字以降を摘"
         "要にセットします。"},
        {"NAME03", "備考は半角２０文字までの入力が出来ます。"},
        {"J_KAZU", calculator},
        {"M_KAZU", calculator},
        {"KIN_01", calculator},
        {"KIN_02", calculator},
        {"TAN", "空白Enterキー又は、ダブルクリックで単位ウィンドウが開きマスターから参照セットできます。"},
        {"S_CD",
         "空白Enterキー又は、ダブルクリックで仕入先ウィンドウが開きマスターから参照セットできます。Deleteボタンで解除し"
         "ます。"},
        {"KAMOKU", "空白Enterキー又は、ダブルクリックで科目ウィンドウが開きマスターから参照セットできます。"},
        {"E_DATE02", "ダブルクリックで本日日付をセットします。再度ダブルクリックで解除します。"},
        {"E_DATE03", "ダブルクリックでカレンダーから日付をセットします。再度ダブルクリックで解除します。"},
    };
    return hints.value(field);
}

/// The figures that a line is typed with, each one factor of an amount.
const std::pair<const char*, Cell<double> Line::*> typed_figures[] = {
    {"M_KAZU", &Line::M_KAZU},
    {"J_KAZU", &Line::J_KAZU},
    {"KIN_01", &Line::KIN_01},
    {"KIN_02", &Line::KIN_02},
};

ui::CellColors row_colors(const db::Record& row) {
    if (!row["E_DATE03"].is_null()) return {changed_row_color, ui::colors::black};
    if (!row["E_DATE02"].is_null()) return {ui::colors::info, ui::colors::black};
    return {};
}

}  // namespace

LineGrid::LineGrid(Desk& desk, Level level)
    : Grid{"DBGrid" + QString::number(static_cast<int>(level) + 1), desk.levels.rows(level), {}},
      desk_{desk},
      level_{level} {
    setFont(ui::font(ui::mincho, 16));
    set_locked_cells([this](const db::Record& row, const ui::GridColumn& column) {
        return refuses_typing(line_of(row.row()), column.field);
    });
    desk.on_edition += [this] {
        set_read_only(desk_.edition.imports_only);
        if (!desk_.edition.read_only) set_row_colors(row_colors);
    };
    desk.views.on_layout += [this](const QString& file) {
        ui::save_load_grid_layout(file, *this);
        limit_figures();
    };
    watch_rows();
    watch_cells();
}

/// A layout file knows nothing of what a figure may hold. A discount line is priced below 0, so a figure has a sign;
/// more than fifteen digits no number keeps, nor may the amount that a figure gives with the line's others: that is
/// refused where it is typed, while the figure can still be mended.
void LineGrid::limit_figures() {
    for (const auto& [field, figure] : typed_figures) {
        change_column(field, [&](ui::GridColumn& column) {
            column.range = text::NumberRange{-largest_figure, largest_figure};
            column.check = [this, field, figure](const db::Value& typed) {
                Line typed_line = line();
                typed_line.*figure = typed.is_number() ? Cell<double>{typed.number()} : Cell<double>{};
                check_amounts(typed_line, field);
            };
        });
    }
}

Cell<double> Line::*LineGrid::figure_of(const QString& field) {
    const auto found = std::ranges::find_if(typed_figures, [&](const auto& figure) { return field == figure.first; });
    return found->second;
}

void LineGrid::check_amounts(const Line& changed, const QString& field) const {
    recomputed(changed, desk_.levels.price_unit(), field == u"M_KAZU");
}

void LineGrid::watch_rows() {
    dataset().before_scroll += [this] { finish_line(); };
    // A new row is stored at once, so that it has its place and its code.
    dataset().on_new_row += [this] {
        desk_.levels.append_line(level_);
        select_name();
    };
    on_enter += [this] { select_name(); };
    on_exit += [this] { is_in({"M_KAZU"}) ? recompute() : finish_line(); };
}

void LineGrid::watch_cells() {
    on_key += [this](ui::Key& key) { take_key(key); };
    on_return += [this] { take_enter(); };
    on_typing += [this] { touched_ = true; };
    on_double_click += [this] { take_double_click(); };
    on_column_exit += [this] { finish_line(); };
    on_column_enter += [this](const ui::GridColumn& column) {
        if (has_focus()) desk_.show_status(column_hint(column.field));
    };
    on_cell_click += [this](const ui::GridColumn& column) {
        on_use();
        if (!is_changeable()) return;
        const bool marks = column.field == u"№";
        set_multi_select(marks);
        if (marks && marked_records().empty()) set_marked(dataset().record_number());
        touched_ = !marks;
    };
}

void LineGrid::enterEvent(QEnterEvent* event) {
    on_use();
    Grid::enterEvent(event);
}

bool LineGrid::is_in(std::initializer_list<const char*> fields) const {
    return std::ranges::any_of(fields, [&](const char* field) { return selected_field() == field; });
}

bool LineGrid::is_on_empty_name() const {
    return is_in({"NAME01", "NAME02"}) && !is_editor_open() && dataset()[selected_field()].text().isEmpty();
}

bool LineGrid::refuses_typing(const Line& line, const QString& field) const {
    if (line.is_locked()) return true;
    if (field == u"NAME01" || field == u"NAME02") return line.is_composite();
    return (field == u"KIN_01" || field == u"KIN_02") && line.KAMOKU >= marker::first_unpriced;
}

bool LineGrid::is_under_subtotal() const {
    const Place place = desk_.levels.place(level_);
    return place.summary.is_subtotal() || place.breakdown.is_subtotal();
}

void LineGrid::finish_line() {
    if (touched_) recompute();
}

void LineGrid::recompute() {
    if (is_changeable() && !dataset().is_empty()) {
        dataset().edit();
        desk_.levels.store_current(level_, recomputed(line(), desk_.levels.price_unit(), is_in({"M_KAZU"})));
    }
    touched_ = false;
}

void LineGrid::update_line(const std::function<void(Line&)>& change) {
    dataset().edit();
    Line changed = line();
    change(changed);
    desk_.levels.store_current(level_, recomputed(changed, desk_.levels.price_unit()));
}

void LineGrid::take_key(ui::Key& key) {
    if (desk_.edition.read_only || (key.code() >= Qt::Key_Shift && key.code() <= Qt::Key_Alt)) return;
    on_use();
    if (is_under_subtotal()) {
        key.consume();
        return ui::inform("小計行の下には明細を作れません。");
    }
    if (dataset().is_empty()) return;
    if (key.is(Qt::Key_Space)) take_space(key);
    if (key.is(Qt::Key_Delete)) take_delete(key);
    if (key.is(Qt::Key_Tab) && is_in_number()) recompute();
}

void LineGrid::take_space(ui::Key& key) {
    if (is_in({"E_DATE02", "E_DATE03"})) {
        key.consume();
        switch_date(false);
    } else if (is_in_number()) {
        key.consume();
        calculate();
    }
}

void LineGrid::take_delete(ui::Key& key) {
    const Line current = line();
    if (current.is_locked()) return;
    if (is_in({"科目"}) && current.KAMOKU < marker::first_permanent) {
        key.consume();
        update_line([](Line& line) { line.KAMOKU.clear(); });
    } else if (is_in({"S_CD"})) {
        key.consume();
        recompute();
        edits().clear_trader();
    }
}

void LineGrid::take_enter() {
    if (!is_changeable()) return;
    set_multi_select(false);
    if (dataset().is_empty()) dataset().append();
    recompute();

    const Line current = line();
    if (!current.E_DATE02.isValid()) {
        if (selected_column().color == account_area_color) return enter_account_area();
        if (is_in({"NAME03"})) return next_row(true);
    }
    if (!current.is_locked()) {
        if (is_in({"NAME01"}) && !current.has_name() && !pick_new_materials()) return;
        if (is_in({"TAN"}) && current.TAN.isEmpty() && !current.reads_as_subtotal()) {
            pick_unit(viewport()->mapToGlobal(cell_rect(dataset().record_number(), selected_index()).topRight()));
        }
    }
    is_last_column_selected() ? next_row(current.E_DATE02.isValid()) : ui::grid_next_column(*this);
}

void LineGrid::enter_account_area() {
    constexpr int trader_code_column = 8;
    constexpr int trader_name_column = 9;
    if (!is_in({"KAMOKU", "S_NAME"})) return select_column(trader_code_column);
    if (is_in({"S_NAME"}) || line().KAMOKU >= marker::composite) return;
    if (line().KAMOKU != 0) return select_column(trader_name_column);
    pick_account(host()->at(host()->width() - 300, 50));
}

void LineGrid::next_row(bool append_after_blank) {
    const Line left = line();
    const bool was_blank = !left.has_name() && left.M_KAZU == 0 && left.KIN_02 == 0;
    select_name();
    if (!dataset().next() && (append_after_blank || !was_blank)) dataset().append();
}

}  // namespace estimating
