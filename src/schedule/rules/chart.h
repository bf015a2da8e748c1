#pragma once

#include <QStringList>

#include "schedule/rules/step.h"
#include "schedule/rules/working_days.h"

namespace schedule {

/// A section with one column per calendar day.
struct Chart {
    static constexpr int most_days = 199;

    /// The days of the section's span. There are fewer `days` where the calendar lacks some of them.
    int columns = 0;
    Calendar days;
    /// For each step and day: "□" planned, "■" actual, or nothing.
    std::vector<QStringList> marks;
};

Chart chart_of(int section, const Steps& steps, const Calendar& calendar);

/// "S1" for the first day, which is day 0.
QString day_column(int day);

}  // namespace schedule
