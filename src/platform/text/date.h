#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Dates to and from text. A missing date is an invalid QDate.
namespace text {

/// 0 when there is no such month.
int days_in_month(int year, int month);

/// Writes a date after a pattern, in any letter case; a missing date gives the empty text.
///
///     yyyy 2021    yy 21    mm 03    m 3    dd 05    d 5    ddd 金    dddd 金曜日    hh h nn n ss s  the time
///
/// "m" after an hour is the minute too. Everything else, and whatever stands in quotes, is copied.
QString format_date(const QDateTime& moment, const QString& pattern = QStringLiteral("yyyy/mm/dd"));
QString format_date(QDate date, const QString& pattern = QStringLiteral("yyyy/mm/dd"));
QString format_date(QDate date, QTime time, const QString& pattern);

/// Reads "2021/3/5", "21/03/05" (the year nearest to today's) or "3/5" (this year). A time after it is ignored.
QDate parse_date(const QString& text, QDate today = QDate::currentDate());

/// Day numbers count from 30 December 1899. Day 0 stands for a missing date in files and calculations.
int day_number(QDate date);
QDate from_day_number(int number);

}  // namespace text
