#include "schedule/screens/chart_grid.h"

#include "platform/ui/fonts.h"
#include "platform/ui/grid_layout_file.h"

namespace schedule {
namespace {

constexpr int sunday_color = 0x00FFFF;
constexpr int holiday_color = 0xF0FBFF;

ui::GridColumn column(const QString& field, const QString& title, int width, ui::Align align, int points) {
    return {.field = field,
            .title = title,
            .width = width,
            .align = align,
            .input = ui::InputMode::open,
            .font_family = ui::mincho,
            .font_points = points};
}

ui::GridColumns plain_columns(int days) {
    ui::GridColumns columns{column("KOUJI_NAME", "工程名", 250, ui::Align::left, 12)};
    for (int day = 0; day < days; ++day) columns.push_back(column(day_column(day), "日付", 24, ui::Align::center, 10));
    columns.push_back(column("GYOUSYA_NAME", "業者名", 150, ui::Align::left, 10));
    // On screen the chart reaches the edge of the page, as the steps above it do; the file keeps the width.
    columns.back().stretch = true;
    return columns;
}

}  // namespace

ChartGrid::ChartGrid(int section, db::Dataset& rows)
    : Grid{"DBG_" + QString::number(section), rows, plain_columns(0)}, section_{section} {
    setFont(ui::font(ui::mincho, 16));
    set_read_only(true);
    set_titles_visible(false);
    // One chart on every page: the rows of day numbers and weekdays need no marker for the current row.
    set_indicator_visible(false);
    setFrameStyle(QFrame::Box | QFrame::Plain);
}

void ChartGrid::arrange(const Chart& chart) {
    days_ = chart.columns;
    ui::GridColumns columns = plain_columns(days_);
    auto shown = columns.begin();
    for (const CalendarDay& day : chart.days) {
        ++shown;
        if (day.is_holiday) shown->color = holiday_color;
        if (day.date.dayOfWeek() == Qt::Sunday) shown->color = sunday_color;
    }
    set_columns(columns);
}

void ChartGrid::save_layout() const {
    ui::write_grid_layout(QString{"DbgridA%1.frm"}.arg(section_), plain_columns(days_));
}

}  // namespace schedule
