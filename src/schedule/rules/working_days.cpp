#include "schedule/rules/working_days.h"

#include <algorithm>

#include "platform/text/date.h"

namespace schedule {

QString weekday_letter(QDate date) {
    return text::format_date(date, "ddd");
}

WorkingDays::WorkingDays(const Calendar& calendar, QDate date, int number) {
    const auto is_worked_before = [&](const CalendarDay& day) { return !day.is_holiday && day.date < date; };
    int next = number - static_cast<int>(std::ranges::count_if(calendar, is_worked_before));
    first_number_ = std::max(next, -reach);
    for (const CalendarDay& day : calendar) {
        if (!day.is_holiday && std::abs(next++) <= reach) dates_.push_back(day.date);
    }
}

QDate WorkingDays::date_of(int number) const {
    const int position = number - first_number_;
    return position >= 0 && position < std::ssize(dates_) ? dates_[position] : QDate{};
}

std::optional<int> WorkingDays::number_of(QDate date) const {
    if (!date.isValid() || dates_.empty() || date < dates_.front() || date > dates_.back()) return std::nullopt;
    return first_number_ + static_cast<int>(std::ranges::lower_bound(dates_, date) - dates_.begin());
}

}  // namespace schedule
