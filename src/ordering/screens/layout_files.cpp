#include "ordering/screens/layout_files.h"

#include "platform/ui/fonts.h"
#include "platform/ui/grid_layout_file.h"

namespace ordering {

void write_layout_files() {
    constexpr auto right = ui::Align::right;
    constexpr auto left = ui::Align::left;
    constexpr auto open = ui::InputMode::open;
    ui::GridColumns columns{
        {.field = "T_NAME01", .title = "名   称", .width = 167, .input = open},
        {.field = "T_NAME02", .title = "摘   要", .width = 156, .input = open},
        {.field = "KIN_05", .title = "設計予算", .width = 103, .read_only = true, .align = right},
        {.field = "J_KAZU", .title = "数   量", .width = 74, .align = right},
        {.field = "TAN", .title = "単位", .width = 44, .input = open, .font_points = 10},
        {.field = "KIN_01", .title = "単 価", .width = 106, .align = right},
        {.field = "KIN_03", .title = "金 額", .width = 106, .read_only = true, .align = right},
        {.field = "業者名", .title = "業者名", .width = 118, .read_only = true},
        {.field = "H_DATE", .title = "発注日付", .width = 86, .read_only = true, .align = right, .title_align = left},
        {.field = "T_NAME03", .title = "備   考", .width = 215, .input = open},
    };
    for (ui::GridColumn& column : columns) {
        column.font_family = ui::mincho;
        if (column.font_points == 0) column.font_points = 12;
        if (column.input != open) column.input = ui::InputMode::closed;
    }
    ui::write_grid_layout("ODR_1.frm", std::span{columns}.first(columns.size() - 1));
    ui::write_grid_layout("ODR_2.frm", columns);
}

}  // namespace ordering
