#include "schedule/reports/process_chart.h"

#include <algorithm>

#include "platform/text/date.h"
#include "platform/ui/colors.h"
#include "schedule/rules/working_days.h"

namespace schedule {
namespace {

using namespace report;

constexpr int days_on_page = 31;
constexpr int day_width = 20;
constexpr int days_left = 173;
constexpr int rightmost_start_label = 700;
/// Where the day columns end: a bar stops there, and what lies beyond the last day is not drawn.
constexpr int days_right = days_left + day_width * days_on_page + 1;

/// The upper or the lower half of a row.
struct Half {
    int y;
    QColor fill;
    int leftmost_start_label;
};

constexpr Half planned_half{1, ui::colors::aqua, 174};
constexpr Half actual_half{23, ui::colors::silver, 176};

QString dated(const QString& label, const text::DateEdits& date) {
    if (date.year.isEmpty() || date.month.isEmpty() || date.day.isEmpty()) return {};
    return label + text::kanji_date(date);
}

QString section_line(const QString& name, const Period& span) {
    if (!span.start.isValid()) return name;
    const auto quoted = [](QDate date) { return '\'' + text::format_date(date, "yyyy/m/d") + '\''; };
    return name + "  " + quoted(span.start) + "～" + quoted(span.end) + "迄";
}

Band page_heading(const ChartHeading& heading, const QString& section) {
    Band band{0, mincho(8)};
    band.text({38, 64}, "工事工程表", {.font = bold(gothic(12))});
    band.text({152, 64, 463}, section, {.font = mincho(10), .shrink = true});
    band.text({621, 69}, "上段；   予定工程　下段；■実施工程", {.font = mincho(7)});
    band.box({652, 69, 8, 8}, {.fill = QColor{128, 255, 255}});
    // A staff name takes the room that its line's date leaves.
    const auto staff_and_date = [&](double y, const QString& staff, const QString& date) {
        const double date_left = 1089 - text_width(date, band.font) - 6;
        band.text({864, y, date_left - 864}, staff, {.shrink = true});
        band.text({1089, y}, date, {.align = Align::right});
    };
    staff_and_date(55, "営業担当;" + heading.sales_staff, dated("発行日:", heading.issued));
    staff_and_date(68, "工務担当;" + heading.works_staff, dated("作成日:", heading.created));
    return band;
}

Band column_heads(const Period& span) {
    Band band{25, bold(gothic(10))};
    band.box({1, 1, 172, 22});
    band.box({172, 1, 623, 22});
    band.box({794, 1, 268, 22});
    band.text({5, 4, 156, 16}, "工程名");
    band.text({834, 5}, "検査項目/検査内容");
    // Every day column is numbered, also past the last day of the section, so that no column stands unlabelled.
    for (int day = 0; day < days_on_page && span.start.isValid(); ++day) {
        const QDate date = span.start.addDays(day);
        const int x = days_left + 1 + day_width * day;
        band.text({x, 2, 18, 12}, QString::number(date.day()), {.font = mincho(8), .align = Align::centre});
        band.text({x, 12, 18, 10}, weekday_letter(date), {.font = mincho(7), .align = Align::centre});
    }
    return band;
}

/// A period that lacks one of its dates, or runs backwards, is drawn as one day.
void draw_bar(Band& band, const Half& half, const Period& period, QDate first_day) {
    const QDate start = period.start.isValid() ? period.start : period.end;
    if (!start.isValid() || !first_day.isValid()) return;
    const qint64 days = period.end > start ? start.daysTo(period.end) + 1 : 1;
    const qint64 left = days_left + day_width * first_day.daysTo(start);
    const TextStyle label{.font = mincho(7), .align = Align::centre, .fill = half.fill};
    const qint64 start_label = std::clamp<qint64>(left + 3, half.leftmost_start_label, rightmost_start_label);
    // A process that starts after the last day has no bar, but its start day stands where the latest starts stand.
    if (left >= days_right) {
        band.text({start_label, half.y + 6, 13, 10}, QString::number(start.day()), label);
        return;
    }
    // A bar that runs past the last day stops at it, with the date it ends on: its day alone would read as the last
    // day's.
    const qint64 full_width = day_width * days + 3;
    const qint64 width = std::min<qint64>(full_width, days_right - left);
    band.box({left, half.y, width, 20}, {.fill = half.fill});
    band.text({start_label, half.y + 6, 13, 10}, QString::number(start.day()), label);
    const QString end = width < full_width ? period.end.toString("M/d") : QString::number(period.end.day());
    TextStyle end_label = label;
    end_label.shrink = true;
    if (days > 1) band.text({left + width - 24, half.y + 6, 23, 10}, "～" + end, end_label);
}

Band step_row(const Step& step, QDate first_day) {
    Band band{44, gothic(8)};
    band.box({1, -1, 1061, 46});
    const TextStyle fitted{.wrap = true, .shrink = true};
    band.text({4, 2, 166, 14}, step.name.value_or(""), {.font = gothic(9), .wrap = true, .shrink = true});
    band.text({5, 27, 164, 12}, step.trader.value_or(""), fitted);
    band.vertical(171, -1, 46);
    // A section without dates has no days to number, and so no day columns.
    for (int day = 1; day < days_on_page && first_day.isValid(); ++day) {
        band.vertical(days_left + day_width * day + (day > 27 ? 1 : 0), -1, 46, Pen{.style = Qt::DotLine});
    }
    band.vertical(793, -1, 46);
    band.text({798, 6, 260, 17}, step.inspection.value_or(""), fitted);
    band.text({798, 26, 260, 17}, step.inspection_details.value_or(""), fitted);
    draw_bar(band, planned_half, step.planned, first_day);
    draw_bar(band, actual_half, step.actual, first_day);
    return band;
}

}  // namespace

Document process_chart(const ChartHeading& heading, const QString& section_name, const Steps& steps) {
    const Period span = whole_span(steps);
    Form form{.name = "工事工程表",
              .paper = a4_landscape,
              .margins_mm = {.top = 21.5, .bottom = 7.4, .left = 8, .right = 7.5},
              .frame = Pen{},
              .header = column_heads(span),
              .overlay = page_heading(heading, section_line(section_name, span))};
    for (const Step& step : steps) form.rows.push_back(step_row(step, span.start));
    return lay_out(form);
}

}  // namespace schedule
