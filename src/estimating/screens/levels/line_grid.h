#pragma once

#include "estimating/screens/desk.h"
#include "estimating/store/page_edits.h"
#include "platform/ui/grid.h"

namespace common {
struct MaterialsTake;
}

namespace estimating {

/// The lines of a page as an entry form: Enter goes from cell to cell, opens the picker of an empty one, and adds a
/// row at the end. A row that the user has touched is recomputed before its cell or the row is left.
class LineGrid : public ui::Grid {
public:
    LineGrid(Desk& desk, Level level);

    Level level() const { return level_; }
    Line line() const { return desk_.levels.current(level_); }
    PageEdits edits() { return {desk_.levels, level_}; }
    /// Whether there is a page that commands may change.
    bool is_changeable() const { return dataset().is_open() && !desk_.edition.read_only; }
    bool is_on_empty_name() const;

    /// Stores what has been entered. Commands do this before they read the page.
    void finish_line();
    void select_name() { select_column(1); }
    /// The categories that the materials picker opens on.
    void narrow_materials(int major, int middle) { categories_ = {major, middle}; }

    /// F2: fills the name from the phrases or the work types.
    void fill_name(bool from_work_types);
    void take_past_price();

    /// The user has turned to the grid, by key or mouse.
    Event<> on_use;

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    // line_grid.cpp
    bool is_in(std::initializer_list<const char*> fields) const;
    bool is_in_number() const { return is_in({"M_KAZU", "J_KAZU", "KIN_02", "KIN_01"}); }
    bool refuses_typing(const Line& line, const QString& field) const;
    bool is_under_subtotal() const;
    void limit_figures();
    /// The member of a line that a quantity, price or cost column shows.
    static Cell<double> Line::*figure_of(const QString& field);
    /// Refuses a change of the line, typed in `field`, that would take an amount beyond fifteen digits.
    void check_amounts(const Line& changed, const QString& field) const;
    void watch_rows();
    void watch_cells();
    void recompute();
    void update_line(const std::function<void(Line&)>& change);
    void take_key(ui::Key& key);
    void take_space(ui::Key& key);
    void take_delete(ui::Key& key);
    void take_enter();
    void enter_account_area();
    void next_row(bool append_after_blank);

    // line_grid_lookups.cpp
    void take_double_click();
    void switch_date(bool with_calendar);
    void switch_tax();
    void calculate();
    void pick_account(QPoint corner);
    void pick_unit(QPoint corner);
    void pick_trader();
    std::optional<common::MaterialsTake> pick_materials();
    bool pick_new_materials();
    void pick_material_for_row();
    void pick_work_types();

    Desk& desk_;
    const Level level_;
    bool touched_ = false;
    std::pair<int, int> categories_;
};

}  // namespace estimating
