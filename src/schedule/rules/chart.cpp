#include "schedule/rules/chart.h"

#include <algorithm>

#include "platform/text/date.h"

namespace schedule {
namespace {

/// A period shows its first and last day whatever they are, and the working days between them.
bool is_marked(const Period& period, const CalendarDay& day, int section) {
    const bool is_closed = period.start.isValid() && period.end.isValid();
    if (day.date == period.end) return true;
    if (is_closed && !day.is_holiday && period.start <= day.date && day.date <= period.end) return true;
    // The framing shows no start on a holiday, but every day of a period that runs backwards.
    if (section == framing_section) return is_closed && period.end <= day.date && day.date <= period.start;
    return day.date == period.start;
}

QString mark_of(const Step& step, const CalendarDay& day, int section) {
    if (is_marked(step.actual, day, section)) return QStringLiteral("■");
    return is_marked(step.planned, day, section) ? QStringLiteral("□") : QString{};
}

}  // namespace

Chart chart_of(int section, const Steps& steps, const Calendar& calendar) {
    const Period span = whole_span(steps);
    Chart chart;
    chart.columns = std::clamp(text::day_number(span.end) - text::day_number(span.start) + 1, 0, Chart::most_days);
    if (span.start.isValid()) {
        auto day = std::ranges::lower_bound(calendar, span.start, {}, &CalendarDay::date);
        for (; day != calendar.end() && day->date <= span.end && chart.days.size() < Chart::most_days; ++day) {
            chart.days.push_back(*day);
        }
    }
    for (const Step& step : steps) {
        QStringList& marks = chart.marks.emplace_back();
        for (const CalendarDay& day : chart.days) marks << mark_of(step, day, section);
    }
    return chart;
}

QString day_column(int day) {
    return 'S' + QString::number(day + 1);
}

}  // namespace schedule
