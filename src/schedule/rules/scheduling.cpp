#include "schedule/rules/scheduling.h"

#include <algorithm>

#include "platform/text/failure.h"
#include "schedule/rules/process_template.h"

namespace schedule {
namespace {

/// Day numbers, both included.
struct DayRange {
    int first = 0;
    int last = 0;
};

/// From the smallest first day to the largest last day of the sections from the first up to `through`; a range with no
/// last day ends on its first.
DayRange days_in_use(const Schedule& steps, int through = last_section) {
    std::optional<int> first;
    std::optional<int> last;
    for (int section = first_section; section <= through; ++section) {
        for (const Step& step : steps[section]) {
            first = std::min(first.value_or(step.first_day), step.first_day);
            if (step.last_day) last = std::max(last.value_or(*step.last_day), *step.last_day);
        }
    }
    return {first.value_or(0), last.value_or(first.value_or(0))};
}

/// A day outside `range` or outside the index leaves its date as it is.
void date_steps(Steps& steps, const WorkingDays& days, DayRange range) {
    const auto give_date = [&](QDate& date, std::optional<int> day) {
        if (day && *day >= range.first && *day <= range.last && days.date_of(*day).isValid()) date = days.date_of(*day);
    };
    for (Step& step : steps) {
        give_date(step.planned.start, step.first_day);
        give_date(step.planned.end, step.last_day);
        step.saved = step.planned;
    }
}

/// A section begins on day 0, or the day after the sections before it end. A step that starts before then leads into
/// it and does not move its start, though it has a date of its own; a section of such steps alone starts with them.
QDate start_of(const Schedule& steps, int section) {
    const int begins = section > first_section ? days_in_use(steps, section - 1).last + 1 : 0;
    QDate start;
    for (const Step& step : steps[section]) {
        const QDate date = step.planned.start;
        if (step.first_day >= begins && date.isValid() && (!start.isValid() || date < start)) start = date;
    }
    return start.isValid() ? start : planned_span(steps[section]).start;
}

int day_of(Anchor anchor, const Schedule& steps) {
    if (anchor == Anchor::start) return 0;
    const int day = anchor == Anchor::framing ? days_in_use(steps, first_section).last + 1 : days_in_use(steps).last;
    return std::max(day, 1);
}

/// In working days where the index has both dates.
int distance(QDate from, QDate to, const WorkingDays& days) {
    const auto first = days.number_of(from);
    const auto second = days.number_of(to);
    if (first && second) return *second - *first;
    return from.isValid() && to.isValid() ? static_cast<int>(from.daysTo(to)) : 0;
}

}  // namespace

Schedule lay_end_to_end(Schedule master) {
    for (const int section : all_sections) {
        if (master[section].empty() && section != preparation) master[section] = template_steps(section);
        const int base = section > first_section ? days_in_use(master, section - 1).last + 1 : 0;
        for (Step& step : master[section]) {
            step.first_day += base;
            step.last_day = step.duration ? std::optional{step.first_day + *step.duration - 1} : std::nullopt;
            // A schedule keeps its day numbers in the columns of a start day; a step of no days ends the day before.
            const auto fits = [](int day) { return day >= day_numbers_column.min && day <= day_numbers_column.max; };
            if (!fits(step.first_day) || !fits(step.last_day.value_or(0))) {
                throw Failure{
                    "工期マスターの日数が長すぎて工程を組めません。\n"
                    "工期マスター設定で「開始」と「工期」を見直してください。"};
            }
        }
    }
    return master;
}

std::optional<Plan> plan_from(Anchor anchor, QDate date, Schedule steps, const Calendar& calendar) {
    const auto is_worked_from_then = [&](const CalendarDay& day) { return !day.is_holiday && day.date >= date; };
    if (std::ranges::none_of(calendar, is_worked_from_then)) return std::nullopt;
    // A date before the calendar begins would move the whole schedule to its first working day, years away.
    if (date < std::ranges::min(calendar, {}, &CalendarDay::date).date) return std::nullopt;

    WorkingDays days{calendar, date, day_of(anchor, steps)};
    // A step may start before its section does, the first section's before the construction starts.
    const DayRange used = days_in_use(steps);
    if (days.first_number() > std::clamp(used.first, -WorkingDays::reach, 1)) return std::nullopt;

    for (const int section : building_sections) date_steps(steps[section], days, used);
    if (Steps& before_start = steps[preparation]; !before_start.empty()) {
        date_steps(before_start, days, {std::ranges::min(before_start, {}, &Step::first_day).first_day, 0});
    }
    return Plan{std::move(steps), std::move(days)};
}

Milestones milestones_of(const Schedule& steps) {
    return {start_of(steps, first_section), start_of(steps, framing_section), planned_span(steps[last_section]).end};
}

WorkingDays index_of_dated(const Schedule& steps, const Calendar& calendar, QDate today) {
    // A job may do without its first sections, as a renovation needs no foundation.
    for (const int section : building_sections) {
        const QDate start = planned_span(steps[section]).start;
        if (!start.isValid()) continue;
        const auto start_of = [](const Step& step) { return step.planned.start; };
        return {calendar, start, std::ranges::find(steps[section], start, start_of)->first_day};
    }
    return {calendar, today, 1};
}

void settle(Step& step, const WorkingDays& days) {
    const auto first_day = days.number_of(step.planned.start);
    if (first_day && step.duration.value_or(0) >= 1) {
        if (const QDate end = days.date_of(*first_day + *step.duration - 1); end.isValid()) step.planned.end = end;
    }
    if (step.saved.start.isValid()) return;
    step.first_day = first_day.value_or(step.first_day);
    if (const auto last_day = days.number_of(step.planned.end)) step.last_day = last_day;
}

int duration_of(const Period& period, const WorkingDays& days) {
    const auto first = days.number_of(period.start);
    const auto last = days.number_of(period.end);
    if (!first || !last || period.end < period.start) return static_cast<int>(period.start.daysTo(period.end)) + 1;
    const bool ends_on_working_day = days.date_of(*last) == period.end;
    return *last - *first + (ends_on_working_day ? 1 : 0);
}

void revise(Schedule& steps, const Step& moved, const WorkingDays& days) {
    const int start_move = distance(moved.saved.start, moved.planned.start, days);
    const int end_move = distance(moved.saved.end, moved.planned.end, days);

    for (const int section : building_sections) {
        for (Step& step : steps[section]) {
            // A step of no duration ends before it starts as it is; no other may come to.
            const int shortest = std::min(step.last_day.value_or(step.first_day) - step.first_day, 0);
            if (step.first_day >= moved.first_day) step.first_day += start_move;
            // A step without a last day keeps none, and a moved step without one moves no ends.
            if (!step.last_day) continue;
            if (moved.last_day && *step.last_day >= *moved.last_day) *step.last_day += end_move;
            step.last_day = std::max(*step.last_day, step.first_day + shortest);
        }
    }
    const DayRange refreshed{-WorkingDays::reach, days_in_use(steps).last};
    for (const int section : building_sections) date_steps(steps[section], days, refreshed);
}

}  // namespace schedule
