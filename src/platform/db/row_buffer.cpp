#include "platform/db/row_buffer.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/db/blob.h"
#include "platform/text/cp932.h"

namespace db {
namespace {

Column column_of(const XSQLVAR& field) {
    const QString name = text::decode(QByteArray{field.aliasname, field.aliasname_length}).toUpper();
    switch (type_of(field)) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
        case SQL_BOOLEAN: return {name, field.sqlscale == 0 ? Type::integer : Type::number};
        case SQL_FLOAT:
        case SQL_DOUBLE: return {name, Type::number};
        case SQL_TYPE_DATE: return {name, Type::date};
        case SQL_TYPE_TIME:
        case SQL_TIMESTAMP: return {name, Type::timestamp};
        case SQL_BLOB: return {name, field.sqlsubtype == isc_blob_text ? Type::text_blob : Type::binary_blob};
        default: return {name, Type::text, length_of(field)};
    }
}

size_t words_for(const XSQLVAR& field) {
    return (field.sqllen + sizeof(ISC_USHORT)) / sizeof(qint64) + 1;
}

template <typename T>
T read(const XSQLVAR& field) {
    T value;
    std::memcpy(&value, field.sqldata, sizeof value);
    return value;
}

Value scaled(qint64 digits, int scale) {
    if (scale == 0) return digits;
    return static_cast<double>(digits) / std::pow(10.0, -scale);
}

/// The number that was meant: 0.1, not 0.100000001490116.
double widened(float single) {
    char digits[32];
    double number = 0;
    std::from_chars(digits, std::to_chars(digits, std::end(digits), single).ptr, number);
    return number;
}

Value moment(ISC_DATE date, ISC_TIME time) {
    return Moment{QDate::fromJulianDay(date + engine_day_zero),
                  QTime::fromMSecsSinceStartOfDay(static_cast<int>(time / engine_ticks_per_millisecond))};
}

Value text_of(const XSQLVAR& field) {
    const bool padded = type_of(field) == SQL_TEXT;
    QByteArrayView bytes = padded ? QByteArrayView{field.sqldata, field.sqllen}
                                  : QByteArrayView{field.sqldata + sizeof(ISC_USHORT), read<ISC_USHORT>(field)};
    if (holds_octets(field)) return bytes.toByteArray();
    while (padded && !bytes.isEmpty() && bytes.back() == ' ') bytes.chop(1);
    return text::decode(bytes);
}

Value value_of(const XSQLVAR& field, Attachment& attachment, isc_tr_handle transaction) {
    constexpr ISC_DATE date_of_a_time = 15018;  // 1899/12/30
    if (*field.sqlind < 0) return {};
    switch (type_of(field)) {
        case SQL_TEXT:
        case SQL_VARYING: return text_of(field);
        case SQL_SHORT: return scaled(read<qint16>(field), field.sqlscale);
        case SQL_LONG: return scaled(read<qint32>(field), field.sqlscale);
        case SQL_INT64: return scaled(read<qint64>(field), field.sqlscale);
        case SQL_BOOLEAN: return read<FB_BOOLEAN>(field);
        case SQL_FLOAT: return widened(read<float>(field));
        case SQL_DOUBLE: return read<double>(field);
        case SQL_TYPE_DATE: return moment(read<ISC_DATE>(field), 0);
        case SQL_TYPE_TIME: return moment(date_of_a_time, read<ISC_TIME>(field));
        case SQL_TIMESTAMP: {
            const auto stamp = read<ISC_TIMESTAMP>(field);
            return moment(stamp.timestamp_date, stamp.timestamp_time);
        }
        case SQL_BLOB: {
            const QByteArray bytes = read_blob(attachment, transaction, read<ISC_QUAD>(field));
            return field.sqlsubtype == isc_blob_text ? Value{text::decode(bytes)} : Value{bytes};
        }
        default: return {};
    }
}

}  // namespace

RowBuffer::RowBuffer(Descriptor described) : descriptor_{std::move(described)}, nulls_(descriptor_.fields().size()) {
    std::vector<Column> columns;
    size_t words = 0;
    for (const XSQLVAR& field : descriptor_.fields()) {
        columns.push_back(column_of(field));
        words += words_for(field);
    }
    columns_ = std::make_shared<const Columns>(std::move(columns));

    data_.resize(words);
    qint64* data = data_.data();
    ISC_SHORT* null_flag = nulls_.data();
    for (XSQLVAR& field : descriptor_.fields()) {
        field.sqltype |= 1;
        field.sqldata = reinterpret_cast<char*>(data);
        field.sqlind = null_flag++;
        data += words_for(field);
    }
}

Row RowBuffer::row(Attachment& attachment, isc_tr_handle transaction) {
    std::vector<Value> values;
    values.reserve(nulls_.size());
    for (const XSQLVAR& field : descriptor_.fields()) values.push_back(value_of(field, attachment, transaction));
    return {columns_, std::move(values)};
}

}  // namespace db
