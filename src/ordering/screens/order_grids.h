#pragma once

#include "platform/ui/grid.h"

// What the grids of budget rows and of lines have in common, on whichever page.
namespace ordering {

/// An issued order lies on a yellow ground, and one above its design budget is red.
ui::CellColors budget_row_colors(const db::Record& row);

/// Whether the selected cell is the start or the end of the work, which lead to the work-period dialog.
bool is_on_work_period(const ui::Grid& grid);

/// Order lines. The name and the description share the room that the other columns leave, up to a width.
class LineGrid : public ui::Grid {
public:
    using Grid::Grid;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

/// Asks for a file, proposing `name`, and writes what the grid shows.
void export_grid(const ui::Grid& grid, const QString& name);

}  // namespace ordering
