#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <ranges>
#include <vector>

#include "platform/text/stored_text.h"
#include "schedule/rules/working_days.h"

namespace schedule {

/// A schedule, like a process master, has eight sections. The preparation is never shown and never registered.
inline constexpr int preparation = 0;
inline constexpr int first_section = 1;
inline constexpr int framing_section = 2;
inline constexpr int last_section = 7;
inline constexpr auto all_sections = std::views::iota(preparation, last_section + 1);
inline constexpr auto building_sections = std::views::iota(first_section, last_section + 1);

/// A step's duration `CD3`, in working days: none is negative, and none outlasts the days that a schedule dates.
inline constexpr text::NumberRange working_days{0, WorkingDays::reach, true};
/// A step's start day `CD4` within its section; the preparation counts back from the start with negative days.
inline constexpr text::NumberRange start_days{-WorkingDays::reach, WorkingDays::reach, true};
/// What the columns of a schedule's day numbers hold.
inline constexpr text::NumberRange day_numbers_column{-32768, 32767, true};

template <typename Each>
using PerSection = std::array<Each, last_section + 1>;

/// Either date may be missing.
struct Period {
    QDate start;
    QDate end;

    bool operator==(const Period&) const = default;
};

/// One process step. Its days are working days, and have one numbering through all sections of a job.
struct Step {
    int counter = 0;  ///< Orders the steps of a section.
    QString job;
    std::optional<int> method;
    int section = 0;
    std::optional<int> code;      ///< The photo ledger keys on it, so it is never renumbered.
    std::optional<int> duration;  ///< A step without one has no last day, and no planned end.
    int first_day = 0;
    std::optional<int> last_day;
    std::optional<int> trader_code;
    std::optional<QString> name;
    std::optional<QString> inspection;
    std::optional<QString> inspection_details;
    std::optional<QString> trader;
    Period planned;
    Period actual;
    Period saved;  ///< The plan as last scheduled, loaded or revised: a revision measures a move against it.
};

using Steps = std::vector<Step>;
using Schedule = PerSection<Steps>;

/// Numbers the steps from 1, in their order.
void renumber(Steps& steps);

/// From the earliest planned start to the latest planned end.
Period planned_span(const Steps& steps);
/// The same over planned and actual dates. Where no step has an end, it ends as it starts.
Period whole_span(const Steps& steps);

}  // namespace schedule
