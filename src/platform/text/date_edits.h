#pragma once

#include <QDate>
#include <QString>

// A date as every screen shows it: three edits, for the year, the month and the day.
namespace text {

struct DateEdits {
    QString year;
    QString month;
    QString day;

    bool operator==(const DateEdits&) const = default;
};

/// "2024年4月1日", with the edits' texts as they stand.
QString kanji_date(const DateEdits& date);

/// Without leading zeros. A missing date, or one on or before day 0, gives three empty texts.
DateEdits date_to_edits(QDate date);

struct TypedDate {
    DateEdits edits;          ///< what the edits are to show from now on
    QDate date;               ///< invalid when they hold none
    bool is_refused = false;  ///< they hold three numbers that are no date: show `invalid_date_message`
};

inline const QString invalid_date_message = QStringLiteral("日付が不正です");

/// Empty edits take their part of today, and a day past the end of the month becomes its last day. An edit that holds
/// 0 or no number means "no date" and is not refused.
TypedDate edits_to_date(DateEdits edits, QDate today);

}  // namespace text
