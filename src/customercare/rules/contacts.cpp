#include "customercare/rules/contacts.h"

namespace customercare {

Delay delay_of(int category, QDate received, QDate today) {
    constexpr int slow_category = 9;
    const auto has_waited = [&](int days) { return !received.isValid() || received.daysTo(today) >= days; };
    if (category < slow_category && has_waited(7)) return Delay::over_a_week;
    if (category == slow_category && has_waited(31)) return Delay::over_a_month;
    return Delay::none;
}

}  // namespace customercare
