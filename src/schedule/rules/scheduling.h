#pragma once

#include "schedule/rules/step.h"
#include "schedule/rules/working_days.h"

namespace schedule {

/// The date from which a job is scheduled, in the order of the choices on screen.
enum class Anchor { start, framing, completion };

/// A schedule with the index that its day numbers go by.
struct Plan {
    Schedule steps;
    WorkingDays days;
};

/// Gives a method's steps the day numbers of a job: each section begins behind those before it. A section that the
/// master lacks comes from the template; the preparation has none, and keeps its own days.
Schedule lay_end_to_end(Schedule master);

/// Dates the steps so that the anchor falls on `date`, or on the next working day.
/// Nothing when the calendar ends before that, or begins too late for the steps that lead up to it.
std::optional<Plan> plan_from(Anchor anchor, QDate date, Schedule steps, const Calendar& calendar);

/// What the header shows of a schedule.
struct Milestones {
    QDate start;
    QDate framing;
    QDate completion;
};

/// The first section's start, the framing's start and the last section's last end. A step that starts before its
/// section begins, on day 0 or the day after the sections before it, leads into it and does not move its start.
Milestones milestones_of(const Schedule& steps);

/// For steps that have their dates already: the index under which the first of them keeps its day number.
WorkingDays index_of_dated(const Schedule& steps, const Calendar& calendar, QDate today);

/// Brings the planned end into line with the start and the duration, as far as the index reaches. A step that was
/// added by hand also takes the day numbers of its dates, or else the next revision would reset them.
void settle(Step& step, const WorkingDays& days);

/// The working days of a period, both ends counted. Calendar days outside the index, and for an end before the start.
int duration_of(const Period& period, const WorkingDays& days);

/// Passes the move of `moved` on to every step that starts, or ends, on its day or later. Then all building sections
/// are dated by their day numbers, and that is the saved plan from now on.
void revise(Schedule& steps, const Step& moved, const WorkingDays& days);

}  // namespace schedule
