#include "platform/db/parameters.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "platform/db/blob.h"
#include "platform/text/cp932.h"
#include "platform/text/number.h"

namespace db {
namespace {

constexpr int longest_text = 16'000;

bool is_blank(const Value& value) {
    const auto* text = std::get_if<QString>(&value.data());
    return text && QStringView{*text}.trimmed().isEmpty();
}

bool is_null_for(const XSQLVAR& field, const Value& value) {
    const int type = type_of(field);
    if (value.is_null()) return true;
    if (is_text(field) || type == SQL_BLOB || type == SQL_NULL) return false;
    const bool is_date = type == SQL_TYPE_DATE || type == SQL_TIMESTAMP;
    return is_blank(value) || (is_date && value == Value{0});
}

Error not_a(const char* kind, const QString& name, const Value& value) {
    return {Error::Kind::other, QString{"項目 %1 の「%2」は%3ではありません。"}.arg(name, value.text(), kind)};
}

Error too_long(const QString& name, int length) {
    return {Error::Kind::text_too_long, QString{"項目 %1 の文字列が長すぎます（%2 文字まで）。"}.arg(name).arg(length)};
}

}  // namespace

QByteArray encode_strictly(const QString& text, const QString& where) {
    try {
        return text::encode(text);
    } catch (const Failure& failure) {
        throw Error{Error::Kind::bad_character, QString{"%1（%2）"}.arg(failure.message(), where)};
    }
}

Parameters::Parameters(const QStringList& names, Descriptor described)
    : descriptor_{std::move(described)}, index_{{names.begin(), names.end()}} {
    for (const XSQLVAR& field : descriptor_.fields()) {
        const QString& name = names[std::ssize(places_)];
        places_.push_back({.name = name, .declared = field, .first = index_.find(name)});
    }
}

std::vector<Parameters::Misfit> Parameters::bind(const Values& values, Attachment& attachment,
                                                 isc_tr_handle transaction) {
    for (Place& place : places_) place.given = &null;
    for (const auto& [name, value] : values) {
        if (const int position = index_.find(name); position >= 0) places_[position].given = &value;
    }

    std::vector<Misfit> misfits;
    for (int position = 0; position < std::ssize(places_); ++position) {
        Place& place = places_[position];
        XSQLVAR& field = descriptor_.fields()[position];
        const Value& value = *places_[place.first].given;
        const bool is_null = is_null_for(place.declared, value);
        place.null_flag = is_null ? -1 : 0;
        field.sqlind = &place.null_flag;
        if (is_null) {
            place.send(field, SQL_SHORT, qint16{});
            continue;
        }
        switch (type_of(place.declared)) {
            case SQL_NULL: place.send(field, SQL_SHORT, qint16{}); break;  // ":P is null" asks for no more.
            case SQL_BOOLEAN: place.send(field, SQL_BOOLEAN, FB_BOOLEAN{value.number() != 0}); break;
            case SQL_TEXT:
            case SQL_VARYING: place.send_text(field, value); break;
            case SQL_TYPE_DATE:
            case SQL_TYPE_TIME:
            case SQL_TIMESTAMP: place.send_moment(field, value); break;
            case SQL_BLOB:
                place.send(field, SQL_BLOB, write_blob(attachment, transaction, place.encoded(value)));
                field.sqlsubtype = place.declared.sqlsubtype;
                field.sqlscale = place.declared.sqlscale;
                break;
            default: place.send_number(field, value);
        }
        if (auto misfit = place.misfit(position, field, value)) misfits.push_back(std::move(*misfit));
    }
    return misfits;
}

template <typename T>
void Parameters::Place::send(XSQLVAR& field, short type, T value) {
    static_assert(sizeof value <= sizeof word);
    std::memcpy(&word, &value, sizeof value);
    field.sqltype = static_cast<ISC_SHORT>(type | 1);
    field.sqlsubtype = field.sqlscale = 0;
    field.sqllen = sizeof value;
    field.sqldata = reinterpret_cast<char*>(&word);
}

void Parameters::Place::send_number(XSQLVAR& field, const Value& value) {
    if (const auto* whole = std::get_if<qint64>(&value.data())) return send(field, SQL_INT64, *whole);
    const auto* written = std::get_if<QString>(&value.data());
    const std::optional<double> number = written ? text::parse_double(written->trimmed()) : value.number();
    if (!number || !std::isfinite(*number)) throw not_a("数値", name, value);
    send(field, SQL_DOUBLE, *number);
}

void Parameters::Place::send_moment(XSQLVAR& field, const Value& value) {
    const bool is_time = type_of(declared) == SQL_TYPE_TIME;
    Moment moment = value.moment();
    if (is_time && !moment.date.isValid()) moment = Value{"1899/12/30 " + value.text()}.moment();
    if (!moment.date.isValid()) throw not_a(is_time ? "時刻" : "日付", name, value);
    send(field, SQL_TIMESTAMP,
         ISC_TIMESTAMP{static_cast<ISC_DATE>(moment.date.toJulianDay() - engine_day_zero),
                       static_cast<ISC_TIME>(moment.time.msecsSinceStartOfDay() * engine_ticks_per_millisecond)});
}

void Parameters::Place::send_text(XSQLVAR& field, const Value& value) {
    bytes = encoded(value);
    // What is longer goes as a text blob once the statement has been widened for it, and is sent empty till then.
    if (bytes.size() > longest_text * 2) bytes.clear();
    field.sqltype = SQL_TEXT | 1;
    field.sqlsubtype = holds_octets(declared) ? charset_octets : charset_cp943c;
    field.sqlscale = 0;
    field.sqllen = static_cast<ISC_SHORT>(bytes.size());
    field.sqldata = const_cast<char*>(bytes.constData());
}

QByteArray Parameters::Place::encoded(const Value& value) const {
    if (const auto* raw = std::get_if<QByteArray>(&value.data())) return *raw;
    return encode_strictly(value.text(), name);
}

std::optional<Parameters::Misfit> Parameters::Place::misfit(int position, const XSQLVAR& field,
                                                            const Value& value) const {
    if (is_text(declared)) {
        const int length = length_of(declared);
        if (value.text().size() <= length) return std::nullopt;
        if (field.sqllen == 0 && !value.text().isEmpty()) {
            return Misfit{position, "blob sub_type text character set CP943C", too_long(name, length), true};
        }
        if (field.sqllen <= length) return std::nullopt;
        // In steps, so that a growing search text does not need a new statement for every character.
        constexpr int step = 250;
        const int wider = std::min((field.sqllen / step + 1) * step, longest_text);
        return Misfit{position, QString{"varchar(%1) character set CP943C"}.arg(wider), too_long(name, length)};
    }
    const int type = type_of(declared);
    if ((type != SQL_SHORT && type != SQL_LONG) || declared.sqlscale != 0) return std::nullopt;
    const qint64 whole = value.big_integer();
    if (type == SQL_SHORT ? std::in_range<qint16>(whole) : std::in_range<qint32>(whole)) return std::nullopt;
    return Misfit{position,
                  "bigint",
                  {Error::Kind::other, QString{"項目 %1 の数値 %2 は大きすぎます。"}.arg(name, value.text())}};
}

}  // namespace db
