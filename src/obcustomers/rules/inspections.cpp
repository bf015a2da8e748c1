#include "obcustomers/rules/inspections.h"

namespace obcustomers {
namespace {

const QString all_completed = "全完成工事";
const common::DateRange plausible_years{{1997, 1, 1}, {2050, 12, 31}};

/// Invalid when there is no such month.
QDate first_day(Month typed, int months_ago) {
    const qint64 months = qint64{typed.year} * 12 + typed.month - 1 - months_ago;
    if (typed.year == 0 || typed.month == 0 || months < 12 || months >= 10'000 * 12) return {};
    return {static_cast<int>(months / 12), static_cast<int>(months % 12) + 1, 1};
}

}  // namespace

common::DateRange months_before(Month from, Month to, int months_ago) {
    const QDate first = first_day(from, months_ago);
    const QDate last = first_day(to, months_ago).addMonths(1).addDays(-1);
    return {first.isValid() ? first : plausible_years.first, last.isValid() ? last : plausible_years.last};
}

bool is_plausible(Month month) {
    return month.year >= 1996 && month.year <= 2149 && month.month >= 1 && month.month <= 12;
}

Inspection any_plausible_completion() {
    return {.label = all_completed, .completed = plausible_years};
}

Inspection any_completion() {
    return {.label = all_completed};
}

}  // namespace obcustomers
