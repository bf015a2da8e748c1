#pragma once

#include <QString>
#include <optional>

#include "common/rules/fiscal_year.h"

namespace obcustomers {

/// As typed: 0 stands for what is missing.
struct Month {
    int year = 0;
    int month = 0;
};

/// One reason for which jobs are listed.
struct Inspection {
    QString label;
    int period = 0;                              ///< Whose check items its sheet has.
    std::optional<common::DateRange> completed;  ///< When the job was completed; nothing for any time.
    bool or_planned = false;                     ///< A completion that is only planned for then counts too.
};

/// The whole months, `months_ago` before those from `from` to `to`. A missing end lies far ahead.
common::DateRange months_before(Month from, Month to, int months_ago);

bool is_plausible(Month month);

/// For a month that makes no sense: whatever was completed in any year that does.
Inspection any_plausible_completion();
Inspection any_completion();

}  // namespace obcustomers
