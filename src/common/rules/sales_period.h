#pragma once

#include <QDate>
#include <QString>

namespace common {

/// The last day of the company's business year. A day past the month's end means its last day.
struct Closing {
    int month = 3;
    int day = 31;
};

/// A month of sales results, and the day from which they are cumulated.
struct SalesPeriod {
    QDate month_start;
    QDate month_end;
    QDate cumulative_start;

    /// "2025年4月1日から2025年10月31日迄"
    QString text() const;
};

/// The month to offer first: the one before, during the first five days of a month.
QDate month_to_report(QDate today);

/// The day after the last closing before `month`; invalid for a closing that is no date.
QDate business_year_start(QDate month, Closing closing);

/// The cumulation starts on the business year's first day, but in the year that the user has chosen.
/// Throws a `Failure` when the numbers make no dates.
SalesPeriod sales_period(int year, int month, int cumulative_year, Closing closing);

/// What a year edit of the sales status becomes when it is left. Besides the era letters it knows a bare Heisei year
/// near the present one, and takes a year far from now for a slip.
QString plausible_year(const QString& typed, int this_year);

}  // namespace common
