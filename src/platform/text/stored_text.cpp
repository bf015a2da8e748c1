#include "platform/text/stored_text.h"

#include <cmath>

#include "platform/text/failure.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"

namespace text {
namespace {

/// A field that has no caption of its own is the one that the focus is taken to.
QString quoted(const QString& field) {
    return field.isEmpty() ? QStringLiteral("この欄") : "「" + field + "」";
}

}  // namespace

std::optional<double> read_amount(const QString& typed) {
    QString plain = to_half_width(typed);
    plain.remove(u',').remove(u'"').remove(u' ').replace(u'▲', u'-');
    return parse_double(plain);
}

std::optional<double> stored_number(const QString& typed, const QString& field, NumberRange range) {
    if (typed.trimmed().isEmpty()) return std::nullopt;
    const std::optional<double> number = read_amount(typed);
    if (!number) throw Failure{quoted(field) + "には数値を入力してください。"};
    check_number(*number, field, range);
    return number;
}

void check_number(double number, const QString& field, NumberRange range) {
    if (range.whole && number != std::trunc(number)) throw Failure{quoted(field) + "には整数を入力してください。"};
    if (number >= range.min && number <= range.max) return;
    const bool has_floor = range.min > -std::numeric_limits<double>::max();
    const bool has_ceiling = range.max < std::numeric_limits<double>::max();
    const QString bounds = has_floor && has_ceiling ? general(range.min) + "から" + general(range.max) + "まで"
                           : has_floor              ? general(range.min) + "以上"
                                                    : general(range.max) + "以下";
    throw Failure{quoted(field) + "には" + bounds + "の数を入力してください。"};
}

std::optional<qint64> stored_integer(const QString& typed, const QString& field, NumberRange range) {
    range.whole = true;
    const auto number = stored_number(typed, field, range);
    return number ? std::optional{qint64(*number)} : std::nullopt;
}

std::optional<QDate> stored_date(const DateEdits& typed, const QString& field) {
    const auto blank = [](const QString& part) { return part.trimmed().isEmpty(); };
    const int blanks = blank(typed.year) + blank(typed.month) + blank(typed.day);
    if (blanks == 3) return std::nullopt;
    if (blanks > 0) throw Failure{quoted(field) + "は年・月・日をすべて入力してください。"};
    const auto part = [](const QString& text) { return parse_int(to_half_width(text).trimmed()); };
    const auto year = part(typed.year), month = part(typed.month), day = part(typed.day);
    const QDate date = year && month && day ? QDate{*year, *month, *day} : QDate{};
    if (!date.isValid() || *year < 1) throw Failure{quoted(field) + "の日付が不正です。"};
    check_year(typed.year, field);
    return date;
}

void check_year(const QString& typed, const QString& field) {
    const QString plain = to_half_width(typed).trimmed();
    if (plain.isEmpty()) return;
    // A text that is no number is refused with its whole date.
    const auto year = parse_int(plain);
    if (!year) return;
    // A year of no calendar that the office keeps, as 9999, or the 99 of a two-digit year that stays as typed.
    if (*year < first_year || *year > last_year) {
        throw Failure{quoted(field) +
                      QString{"の年には%1から%2までの数を入力してください。"}.arg(first_year).arg(last_year)};
    }
}

}  // namespace text
