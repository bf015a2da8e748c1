#include "platform/text/date_edits.h"

#include "platform/text/date.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"

namespace text {

DateEdits date_to_edits(QDate date) {
    if (day_number(date) <= 0) return {};
    return {QString::number(date.year()), QString::number(date.month()), QString::number(date.day())};
}

QString kanji_date(const DateEdits& date) {
    return date.year + "年" + date.month + "月" + date.day + "日";
}

TypedDate edits_to_date(DateEdits edits, QDate today) {
    // Full-width digits, as an input method gives them, are the digits they spell.
    for (QString* part : {&edits.year, &edits.month, &edits.day}) {
        const QString half = to_half_width(*part);
        if (half != *part && parse_int(half)) *part = half;
    }
    // A year of letters is no year of 0, and no date to drop without a word.
    if (!edits.year.isEmpty() && !parse_int(edits.year)) return {.edits = edits, .is_refused = true};
    if (edits.year.isEmpty()) edits.year = QString::number(today.year());
    if (edits.month.isEmpty()) edits.month = QString::number(today.month());
    if (edits.day.isEmpty()) edits.day = QString::number(today.day());

    const int year = int_or(edits.year);
    const int month = int_or(edits.month);
    const int last_day = days_in_month(year, month);
    if (year != 0 && month != 0 && last_day == 0) return {.edits = edits, .is_refused = true};

    if (int_or(edits.day) > last_day) edits.day = QString::number(last_day);
    if (last_day == 0 || int_or(edits.day) == 0) return {.edits = edits};

    const QDate date = parse_date(edits.year + '/' + edits.month + '/' + edits.day, today);
    return {.edits = edits, .date = date, .is_refused = !date.isValid()};
}

}  // namespace text
