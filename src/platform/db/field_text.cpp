#include "platform/db/field_text.h"

#include <cmath>

#include "platform/system/clock.h"
#include "platform/text/cp932.h"
#include "platform/text/date.h"
#include "platform/text/failure.h"
#include "platform/text/number.h"

namespace db {
namespace {

/// An input method that was left on types full-width digits, and a long vowel mark for the minus.
QString plain_figures(const QString& typed) {
    return text::fold(typed).normalized(QString::NormalizationForm_KC).replace(u'ー', u'-').trimmed();
}

Value parse_number(const QString& figures, bool whole) {
    const auto number = text::parse_double(QString{figures}.remove(u','));
    if (!number) throw Failure{"「" + figures + "」は数値として正しくありません。"};
    if (!whole) return *number;
    constexpr double largest_exact = 1e15;
    if (*number != std::trunc(*number) || std::abs(*number) > largest_exact) {
        throw Failure{"「" + figures + "」は整数として正しくありません。"};
    }
    return static_cast<qint64>(*number);
}

Value parse_moment(const QString& figures, bool with_time) {
    const QDate date = text::parse_date(figures, sys::today());
    if (!date.isValid()) throw Failure{"「" + figures + "」は日付として正しくありません。"};
    const QTime time = QTime::fromString(figures.section(u' ', 1), "h:m:s");
    return with_time && time.isValid() ? Value{QDateTime{date, time}} : Value{date};
}

Value parse_text(const QString& typed, int length) {
    text::encode(typed);  // Names a character that the code page lacks.
    if (length > 0 && typed.size() > length) throw Failure{QString{"%1文字以内で入力して下さい。"}.arg(length)};
    return null_if_empty(text::fold(typed));
}

bool holds_text(const Column& column) {
    return column.type == Type::text || column.type == Type::text_blob || column.type == Type::binary_blob;
}

}  // namespace

QString format_value(const Value& value, const QString& format) {
    if (format.isEmpty()) return value.text();
    if (value.is_moment()) {
        // Not through a QDateTime: a list formats a hundred thousand dates.
        const Moment moment = value.moment();
        return text::format_date(moment.date, moment.time, format);
    }
    if (value.is_number()) return text::format_number(value.number(), format);
    return value.text();
}

Value parse_value(const QString& typed, const Column& column) {
    if (holds_text(column)) return parse_text(typed, column.length);
    const QString figures = plain_figures(typed);
    if (figures.isEmpty()) return null;
    if (column.type == Type::date || column.type == Type::timestamp) {
        return parse_moment(figures, column.type == Type::timestamp);
    }
    return parse_number(figures, column.type == Type::integer);
}

Value convert_value(Value value, const Column& column) {
    if (value.is_null()) return value;
    if (column.type == Type::text) return value.text();
    if (holds_text(column)) return value;
    if (std::holds_alternative<QString>(value.data())) return parse_value(value.text(), column);
    return column.type == Type::integer ? Value{value.big_integer()} : value;
}

}  // namespace db
