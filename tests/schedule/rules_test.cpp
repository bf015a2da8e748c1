#include <gmock/gmock.h>

#include "schedule/rules/chart.h"
#include "schedule/rules/scheduling.h"

namespace {

using namespace schedule;
using testing::ElementsAre;

/// 1 June 2026 is a Monday.
QDate june(int day) {
    return QDate{2026, 6, 1}.addDays(day - 1);
}

Calendar weekdays_only(QDate first = {2024, 1, 1}, QDate last = {2028, 12, 31}) {
    Calendar calendar;
    for (QDate date = first; date <= last; date = date.addDays(1)) calendar.push_back({date, date.dayOfWeek() > 5});
    return calendar;
}

/// Monday the 1st is day 0, and Monday the 8th day 5.
const WorkingDays days{weekdays_only(), june(1), 0};

Step scheduled(int first_day, int last_day) {
    const Period dates{days.date_of(first_day), days.date_of(last_day)};
    return {.duration = last_day - first_day + 1,
            .first_day = first_day,
            .last_day = last_day,
            .planned = dates,
            .saved = dates};
}

TEST(WorkingDays, NumbersAYearEachWayAndCountsAHolidayAsTheNextDay) {
    EXPECT_EQ(days.date_of(-1), june(-2));
    EXPECT_EQ(days.number_of(june(6)), 5);
    EXPECT_EQ(days.dates().size(), 729);
    EXPECT_FALSE(days.date_of(365).isValid());
    EXPECT_EQ(days.number_of(days.date_of(-364)), -364);
    EXPECT_FALSE(days.number_of(days.date_of(364).addDays(1)));
}

TEST(Import, LaysMasterAndTemplateSectionsEndToEnd) {
    Schedule master;
    master[preparation] = {{.duration = 2, .first_day = -5}, {.duration = 3, .first_day = -1}};
    master[1] = {{.duration = 2}, {.duration = 3, .first_day = 2}};
    master[2] = {{.duration = 1}, {.duration = 2, .first_day = 1}};
    const Schedule laid = lay_end_to_end(master);

    std::vector<int> starts;
    for (const int section : building_sections) starts.push_back(laid[section].front().first_day);
    EXPECT_THAT(starts, ElementsAre(0, 5, 8, 18, 29, 36, 47));

    const Steps before = plan_from(Anchor::start, june(1), laid, weekdays_only())->steps[preparation];
    EXPECT_EQ(before[0].planned, (Period{june(-6), june(-5)}));
    EXPECT_EQ(before[1].planned, (Period{june(-2), {}}));
}

TEST(Scheduling, RefusesACalendarThatMissesTheAnchorOrTheDaysBeforeIt) {
    const Schedule steps = lay_end_to_end({});  // the framing starts on day 17
    const Calendar calendar = weekdays_only(june(1), june(30));
    EXPECT_FALSE(plan_from(Anchor::start, june(31), steps, calendar));
    EXPECT_FALSE(plan_from(Anchor::completion, june(30), steps, calendar));
    EXPECT_FALSE(plan_from(Anchor::framing, june(23), steps, calendar));
    // A start before the calendar begins is not moved to its first day.
    EXPECT_FALSE(plan_from(Anchor::start, june(-30), steps, calendar));
    EXPECT_FALSE(plan_from(Anchor::completion, june(-30), steps, calendar));

    const auto plan = plan_from(Anchor::framing, june(24), steps, calendar);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->steps[1].front().planned.start, june(1));
    EXPECT_EQ(plan->steps[7].front().planned, Period{});
}

TEST(WriteBack, CountsTheEndInWorkingDays) {
    const QDate typed = june(20);
    const struct {
        QDate start;
        int duration;
        QDate end;
    } cases[] = {{june(1), 1, june(1)}, {june(4), 3, june(8)}, {june(6), 2, june(9)},   {june(4), 0, typed},
                 {{}, 3, typed},        {june(4), 400, typed}, {{2028, 6, 1}, 3, typed}};
    for (const auto& [start, duration, end] : cases) {
        Step step{.duration = duration, .planned = {start, typed}, .saved = {june(1), june(1)}};
        settle(step, days);
        EXPECT_EQ(step.planned.end, end) << start.day() << " + " << duration;
        EXPECT_EQ(step.first_day, 0);
    }
}

TEST(WriteBack, TurnsAPickedEndIntoADuration) {
    EXPECT_EQ(duration_of({june(4), june(9)}, days), 4);
    EXPECT_EQ(duration_of({june(4), june(7)}, days), 2);
    EXPECT_EQ(duration_of({june(9), june(4)}, days), -4);
    EXPECT_EQ(duration_of({june(4), june(9)}, {}), 6);
}

TEST(Revision, ShiftsStartsAndEndsByTheirOwnMoves) {
    const struct {
        Period moved_to;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {{june(4), june(8)}, {{0, 1}, {2, 6}, {3, 5}, {4, 4}, {7, 7}, {7, 6}}},
        {{june(8), june(10)}, {{0, 1}, {2, 8}, {5, 7}, {6, 6}, {9, 9}, {9, 8}}},    // over a weekend
        {{june(4), june(4)}, {{0, 1}, {2, 4}, {3, 3}, {4, 4}, {7, 7}, {7, 6}}},     // the end alone, earlier
        {{june(-3), june(1)}, {{0, 1}, {2, 2}, {-2, 0}, {-1, 4}, {2, 2}, {2, 1}}},  // before day 0
    };
    for (const auto& [moved_to, expected] : cases) {
        Schedule steps;
        steps[1] = {scheduled(0, 1), scheduled(2, 6), scheduled(3, 5),
                    scheduled(4, 4), scheduled(7, 7), scheduled(7, 6)};
        steps[1][2].planned = moved_to;
        revise(steps, Step{steps[1][2]}, days);

        std::vector<std::pair<int, int>> found;
        for (const Step& step : steps[1]) {
            found.emplace_back(step.first_day, step.last_day.value());
            EXPECT_EQ(step.planned, scheduled(step.first_day, *step.last_day).planned);
            EXPECT_EQ(step.saved, step.planned);
        }
        EXPECT_EQ(found, expected);
    }
}

TEST(Chart, MarksEndsAndTheWorkingDaysBetween) {
    const Step frame{.planned = {june(5), june(10)}};
    const struct {
        int section;
        Step step;
        QString marks;  ///< From Friday to Wednesday.
    } cases[] = {
        {1, {.planned = {june(5), june(9)}, .actual = {june(8), june(8)}}, "□,,,■,□,"},
        {1, {.planned = {june(7), june(9)}}, ",,□,□,□,"},
        {2, {.planned = {june(7), june(9)}}, ",,,□,□,"},
        {1, {.planned = {june(8), june(5)}}, "□,,,□,,"},
        {2, {.planned = {june(8), june(5)}}, "□,□,□,□,,"},
        {1, {.actual = {june(6), {}}}, ",■,,,,"},
    };
    for (const auto& [section, step, marks] : cases) {
        EXPECT_EQ(chart_of(section, {frame, step}, weekdays_only()).marks[1].join(',').toStdString(),
                  marks.toStdString());
    }
    EXPECT_EQ(chart_of(1, {Step{}}, weekdays_only()).columns, 1);
    EXPECT_TRUE(chart_of(1, {{.planned = {{}, june(1)}}}, weekdays_only()).days.empty());
}

}  // namespace
