#include "common/rules/date_entry.h"

#include "platform/text/number.h"

namespace common {
namespace {

constexpr int year_before_showa = 1925;
constexpr int year_before_heisei = 1988;
constexpr int year_before_reiwa = 2018;

}  // namespace

QString full_year(const QString& typed, Eras eras) {
    const auto has = [&](char letter) { return typed.contains(QLatin1Char{letter}, Qt::CaseInsensitive); };
    const auto counted_from = [&](int base) { return QString::number(base + text::int_or(typed.mid(1, 2))); };

    if (typed.isEmpty()) return typed;
    if (has('S')) return counted_from(year_before_showa);
    if (has('H')) return counted_from(year_before_heisei);
    if (has('R') && eras == Eras::reiwa_too) return counted_from(year_before_reiwa);

    const int year = text::int_or(typed);
    return year >= 0 && year < 99 ? QString::number(2000 + year) : typed;
}

QString tidy_month(const QString& typed, QDate today) {
    return text::int_or(typed) > 12 ? QString::number(today.month()) : tidy_day(typed);
}

QString tidy_day(const QString& typed) {
    return text::int_or(typed) == 0 ? QString{} : typed;
}

}  // namespace common
