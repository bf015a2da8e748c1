#include "salesassist/screens/row_entry.h"

#include <algorithm>

namespace salesassist {
namespace {

bool is_blank_row(const ui::Grid& grid, int first_column) {
    return std::all_of(grid.columns().begin() + first_column, grid.columns().end(),
                       [&](const ui::GridColumn& column) { return grid.dataset()[column.field].text().isEmpty(); });
}

void step_down(ui::Grid& grid, int first_column) {
    if (grid.dataset().next()) return;
    if (!is_blank_row(grid, first_column)) grid.dataset().append();
    grid.select_column(first_column);
}

}  // namespace

void enter_by_rows(ui::Grid& grid, int first_column) {
    grid.on_return += [&grid, first_column] {
        if (!grid.is_last_column_selected()) return ui::grid_next_column(grid);
        grid.select_column(first_column);
        step_down(grid, first_column);
    };
    grid.on_key += [&grid, first_column](ui::Key& key) {
        if (!key.is(Qt::Key_Down)) return;
        key.consume();
        step_down(grid, first_column);
    };
}

}  // namespace salesassist
