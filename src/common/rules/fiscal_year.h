#pragma once

#include <QDate>

namespace common {

struct DateRange {
    QDate first;
    QDate last;
};

/// The business year that begins in `year`. A closing month of 0 is March.
inline DateRange fiscal_year(int year, int closing_month) {
    if (closing_month <= 0) closing_month = 3;
    const QDate first{year, closing_month >= 12 ? 1 : closing_month + 1, 1};
    return {first, first.addYears(1).addDays(-1)};
}

}  // namespace common
