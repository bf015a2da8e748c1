#include "common/rules/sales_period.h"

#include <algorithm>

#include "common/rules/date_entry.h"
#include "platform/text/date.h"
#include "platform/text/failure.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"

namespace common {
namespace {

constexpr int year_before_heisei = 1988;

QDate within_month(int year, int month, int day) {
    return {year, month, std::min(day, text::days_in_month(year, month))};
}

}  // namespace

QString SalesPeriod::text() const {
    const QString pattern = "yyyy年m月d日";
    return text::format_date(cumulative_start, pattern) + "から" + text::format_date(month_end, pattern) + "迄";
}

QDate month_to_report(QDate today) {
    const QDate day = today.addDays(-5);
    return {day.year(), day.month(), 1};
}

QDate business_year_start(QDate month, Closing closing) {
    const int year = month.month() > closing.month ? month.year() : month.year() - 1;
    return within_month(year, closing.month, closing.day).addDays(1);
}

SalesPeriod sales_period(int year, int month, int cumulative_year, Closing closing) {
    const QDate month_start{year, month, 1};
    const QDate year_start = business_year_start(month_start, closing);
    const SalesPeriod period{month_start, within_month(year, month, 31),
                             within_month(cumulative_year, year_start.month(), year_start.day())};
    if (!period.month_end.isValid() || !period.cumulative_start.isValid()) throw Failure{"日付が不正です"};
    return period;
}

QString plausible_year(const QString& typed, int this_year) {
    if (typed.isEmpty() || typed.contains('S', Qt::CaseInsensitive) || typed.contains('H', Qt::CaseInsensitive)) {
        return full_year(typed);
    }
    const std::optional<int> read = text::parse_int(text::to_half_width(typed).trimmed());
    if (!read) return typed;  // letters stay as typed, for the load to refuse by the field's name
    const int number = *read;
    const int as_heisei = number + year_before_heisei;
    if (as_heisei >= this_year - 4 && as_heisei <= this_year + 2) return QString::number(as_heisei);
    if (number < 0) return typed;
    if (number + 2000 <= this_year + 20) return QString::number(number + 2000);
    return QString::number(number > this_year + 20 || number < 1990 ? this_year : number);
}

}  // namespace common
