#include "ordering/reports/schedule_chart.h"

#include <algorithm>

#include "ordering/store/job_orders.h"
#include "platform/report/report.h"
#include "platform/report/typesetting.h"
#include "platform/text/date.h"
#include "platform/ui/colors.h"

namespace ordering {
namespace {

using namespace report;
using ui::colors::maroon;

constexpr int chart_left = 200;
constexpr int chart_right = 1050;
const Pen grid_pen{.color = maroon};
const TextStyle title_style{.font = bold(gothic(10)), .color = maroon};

int x_of(QDate day, const ChartPeriod& period) {
    return chart_left + static_cast<int>(period.first_day.daysTo(day)) * period.day_width();
}

void draw_months(Band& band, const ChartPeriod& period, int y, int height) {
    band.box({3, y, 1048, height});
    for (int month = 0; month < period.months; ++month) {
        const int left = x_of(period.first_day.addMonths(month), period);
        const int right = std::min(x_of(period.first_day.addMonths(month + 1), period), chart_right);
        band.box({left, y, right - left + 1, height});
    }
}

Band header_of(const ScheduleChart& chart) {
    Band band{43, mincho(10), grid_pen};
    band.text({4, 2, 474}, "工事工程表:" + chart.job.K_NAME1,
              {.font = bold(gothic(11)), .color = maroon, .shrink = true});
    const auto field = [&](int x, const QString& label, int width, const QString& value, Align align) {
        band.text({x, 4}, label, {.color = maroon});
        band.text({x + 59, 4, width}, value, {.font = gothic(10), .align = align, .shrink = true});
    };
    field(482, "工事担当", 90, chart.job.TANTOU_NAME03, Align::left);
    field(633, "営業担当", 85, chart.job.TANTOU_NAME01, Align::left);
    field(782, "着工予定", 73, text::format_date(planned_date(chart.job, PlannedDate::start), "yyyy/m/d"),
          Align::centre);
    field(916, "完成予定", 73, text::format_date(chart.completion, "yyyy/m/d"), Align::centre);

    draw_months(band, chart.period, 21, 19);
    for (int month = 0; month < chart.period.months; ++month) {
        const QDate first = chart.period.first_day.addMonths(month);
        band.text({x_of(first, chart.period) + 3, 24}, QString::number(first.month()) + "月", title_style);
    }
    band.box({3, 21, 34, 19});
    band.text({12, 23}, "№", title_style);
    band.text({38, 24, 160}, "　工　種　名　　　　　　", title_style);
    return band;
}

void draw_stage(Band& row, const Stage& stage, int y, const ChartPeriod& period) {
    if (!stage.start.isValid()) return;
    const int left = std::max(x_of(stage.start, period), chart_left);
    const int right = std::min(x_of(std::max(stage.start, stage.end).addDays(1), period) + 1, chart_right);
    if (right - left <= 1) return;
    row.box({left, y + 1, right - left, 7}, {.fill = ui::colors::navy, .pen = no_pen});

    const Font font = mincho(7);
    const QString caption = stage_caption(stage);
    const double width = text_width(caption, font);
    double x = right + 3;
    if (x + width > chart_right) x = left - width - 5;
    // With no room on either side it stands on the end of its bar.
    if (right - left > 800 || x <= chart_left) x = std::min(980.0, chart_right - width);
    row.text({x, y}, caption, {.font = font, .fill = Qt::white});
}

Band row_of(const ScheduleChart::Row& order, int number, const ChartPeriod& period) {
    const BoxStyle brown{.pen = Pen{.color = QColor{128, 64, 64}}};
    Band row{45, mincho(10), grid_pen};
    draw_months(row, period, -1, 47);
    for (int i = 0; i < stages_per_order; ++i) draw_stage(row, order.stages[i], 9 * i, period);
    row.box({3, -1, 34, 47}, brown);
    row.box({36, -1, 165, 47}, brown);
    row.text({7, 25, 27}, QString::number(number), {.align = Align::right});
    row.text({38, 1, 161}, order.work_type, {.shrink = true});
    row.text({38, 15, 161}, order.trader, {.shrink = true});
    row.text({66, 31, 133}, order.amount, {.align = Align::right});
    return row;
}

}  // namespace

Document schedule_chart(const ScheduleChart& chart) {
    const double left = chart.on_a3 ? 8 : 12;
    Form form{.name = "工事工程表",
              .paper = chart.on_a3 ? a3_portrait : a4_landscape,
              .margins_mm = {.top = 7.2, .bottom = 7, .left = left, .right = 18 - left},
              .frame = grid_pen,
              .header = header_of(chart)};
    for (const auto& order : chart.rows) form.rows.push_back(row_of(order, std::ssize(form.rows) + 1, chart.period));
    return lay_out(form);
}

}  // namespace ordering
