#include "materialsmaster/screens/material_entry.h"

#include "common/screens/calculator_dialog.h"
#include "common/screens/pickers/category_pickers.h"

namespace materialsmaster {

MaterialEntry::MaterialEntry(Desk& desk, ui::Grid& grid) : desk_{desk}, grid_{grid}, view_{desk.materials.view()} {
    grid_.on_enter += [this] { grid_.select_field("NAME01"); };
    grid_.on_key += [this](ui::Key& key) { take(key); };
    // Emptied digits are read as 0 wherever the list is loaded, and the cell says so as soon as it is left.
    grid_.on_column_exit += [this](const ui::GridColumn& column) {
        if (column.field != "KETA" || !view_.is_open() || view_.is_empty() || grid_.is_read_only()) return;
        if (view_["KETA"].is_null()) view_.set("KETA", 0);
    };
    grid_.on_double_click += [this] {
        if (view_.is_open() && !desk_.materials.is_narrowed()) pick_for_cell();
    };
}

void MaterialEntry::take(ui::Key& key) {
    desk_.materials.defers_new_row = false;
    if (!view_.is_open() || desk_.materials.is_narrowed()) return;
    const QString field = grid_.selected_field();
    if (key.is_enter()) {
        key.consume();
        enter_cell();
    } else if (key.is(Qt::Key_Space) && field.startsWith("KIN_")) {
        key.consume();
        calculate_price();
    } else if (key.is(Qt::Key_Down)) {
        leave_downwards();
    } else if (key.is(Qt::Key_Up) || key.is(Qt::Key_Tab)) {
        view_.post();
    } else if ((key.is(Qt::Key_Delete) || key.is(Qt::Key_Backspace)) && field == "KETA") {
        view_.set("KETA", db::null);
        view_.post();
    }
}

void MaterialEntry::enter_cell() {
    view_.edit();
    view_.post();
    const QString field = grid_.selected_field();
    if (field == "S_CD" ? view_[field].integer() == 0 : view_[field].text().isEmpty()) pick_for_cell();
    move_on();
}

void MaterialEntry::move_on() {
    if (!grid_.is_last_column_selected()) return ui::grid_next_column(grid_);
    grid_.select_field("NAME01");
    if (view_.next()) return;
    if (!view_["NAME01"].text().isEmpty() || !view_["NAME02"].text().isEmpty()) view_.append();
}

// The grid then takes the step itself.
void MaterialEntry::leave_downwards() {
    view_.post();
    if (grid_.is_marked(view_.record_number())) {
        desk_.materials.defers_new_row = true;
    } else if (!view_.at_end() && desk_.materials.is_current_row_empty()) {
        desk_.materials.remove_row();
    }
}

void MaterialEntry::pick_for_cell() {
    const QString field = grid_.selected_field();
    db::Value picked;
    if (field == "TANI") picked = desk_.pickers.unit().pick();
    if (field == "KU_KAMOKU") picked = desk_.pick_account();
    if (field == "S_CD") picked = desk_.pick_trader();
    if (!picked.is_null()) view_.set(field, picked);
}

// The calculator admits what the cell admits when it is typed, and refuses the rest by the column's title.
void MaterialEntry::calculate_price() {
    const ui::GridColumn& column = grid_.selected_column();
    const QString field = column.field;
    view_.edit();
    const QString formula = view_[field].number() == 0 ? QString{} : view_[field].text();
    const common::CalculatedField admitted{column.title, column.range.value_or(text::NumberRange{})};
    if (const auto result = desk_.pickers.calculator().calculate(formula, admitted)) {
        if (const auto price = cut_price(result->value, field, desk_.settings.unit_price_decimals))
            view_.set(field, *price);
    }
    grid_.select_column(grid_.selected_index() + 1);
}

}  // namespace materialsmaster
