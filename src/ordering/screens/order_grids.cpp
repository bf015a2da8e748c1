#include "ordering/screens/order_grids.h"

#include <algorithm>

#include "platform/ui/colors.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

constexpr int narrowest_name = 80;
constexpr int widest_name = 334;
constexpr int room_for_indicator = 16;

}  // namespace

ui::CellColors budget_row_colors(const db::Record& row) {
    ui::CellColors colors;
    if (row["HT_NO"].integer() > 0) colors = {ui::colors::info, ui::colors::black};
    if (row["KIN_06"].number() < 0) colors.text = ui::colors::red;
    return colors;
}

bool is_on_work_period(const ui::Grid& grid) {
    return grid.selected_field() == "S_DATE_0" || grid.selected_field() == "E_DATE_0";
}

void LineGrid::resizeEvent(QResizeEvent* event) {
    const QStringList names{"T_NAME01", "T_NAME02"};
    int room = viewport()->width() - room_for_indicator;
    for (const ui::GridColumn& column : columns()) room -= 1 + (names.contains(column.field) ? 0 : column.width);
    const int half = std::clamp(room / 2, narrowest_name, widest_name);
    for (const QString& name : names) change_column(name, [&](ui::GridColumn& column) { column.width = half; });
    Grid::resizeEvent(event);
}

void export_grid(const ui::Grid& grid, const QString& name) {
    const auto file = ui::choose_file_to_save(name + ".CSV", "Text File (*.csv *.CSV)");
    if (file) ui::grid_to_text_file(*file, grid);
}

}  // namespace ordering
