#pragma once

#include <set>

#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "schedule/rules/step.h"
#include "schedule/rules/working_days.h"

// The company's calendar in the shared database, and what this PC makes of it: the working-day index, the days of the
// last chart, and the copy in which holidays are edited.

namespace schedule {

/// Leaves the three local tables there and empty.
void prepare_local_calendars(db::Connection& local);

Calendar company_calendar(db::Connection& shared);

WorkingDays read_index(db::Connection& local);
void replace_index(db::Transaction& tx, const WorkingDays& days);

void replace_chart_days(db::Transaction& tx, const Calendar& days);

/// The letters of the weekdays that are holidays every week.
using WeeklyHolidays = std::set<QString>;

/// Starts the copy from the weekly pattern alone, whatever has been registered for those dates.
void create_holiday_copy(db::Connection& local, const Period& range, const WeeklyHolidays& weekly);
void reset_holiday_copy(db::Connection& local, const WeeklyHolidays& weekly);
void toggle_holiday(db::Connection& local, QDate date);
void open_holiday_copy(db::Dataset& list);

/// The company's calendar over the dates that the copy holds, as a registration of the copy must still find it.
db::Value calendar_version(db::Connection& shared, db::Connection& local);

/// Replaces the dates that the copy holds, and no others. Refused as a conflict where another PC has registered any of
/// them since the calendar was of version `seen`. Gives what the next registration of this PC must find.
db::Value register_holiday_copy(db::Connection& shared, db::Connection& local, const std::optional<db::Value>& seen);

}  // namespace schedule
