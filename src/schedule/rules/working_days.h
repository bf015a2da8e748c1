#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace schedule {

inline const QString holiday_mark = QStringLiteral("休");

struct CalendarDay {
    QDate date;
    bool is_holiday = false;
};

/// The company's calendar, in the order of its dates. A date that it lacks is no working day.
using Calendar = std::vector<CalendarDay>;

/// "日", "月" ... "土".
QString weekday_letter(QDate date);

/// The working-day index: it turns the day numbers of steps into dates, and back.
class WorkingDays {
public:
    /// No day is numbered further from day 0.
    static constexpr int reach = 364;

    WorkingDays() = default;
    /// Neighbouring working days, the first of which has `first_number`.
    WorkingDays(int first_number, std::vector<QDate> dates) : first_number_{first_number}, dates_{std::move(dates)} {}
    /// The first working day on or after `date` gets `number`.
    WorkingDays(const Calendar& calendar, QDate date, int number);

    int first_number() const { return first_number_; }
    const std::vector<QDate>& dates() const { return dates_; }

    /// Invalid outside the index.
    QDate date_of(int number) const;
    /// A holiday counts as the next working day. Nothing outside the index.
    std::optional<int> number_of(QDate date) const;

private:
    int first_number_ = 0;
    std::vector<QDate> dates_;
};

}  // namespace schedule
