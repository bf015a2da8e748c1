#pragma once

#include <ibase.h>

#include <QtGlobal>
#include <algorithm>
#include <span>
#include <vector>

namespace db {

/// The client library's list of the parameters or the columns of a statement.
class Descriptor {
public:
    explicit Descriptor(int capacity) : storage_(XSQLDA_LENGTH(std::max(capacity, 1))) {
        get()->version = SQLDA_VERSION1;
        get()->sqln = static_cast<ISC_SHORT>(std::max(capacity, 1));
    }

    XSQLDA* get() { return reinterpret_cast<XSQLDA*>(storage_.data()); }
    std::span<XSQLVAR> fields() { return {get()->sqlvar, static_cast<size_t>(get()->sqld)}; }

private:
    std::vector<char> storage_;
};

// Character sets by number; a text's `sqlsubtype` holds one in its low byte.
constexpr short charset_octets = 1;
constexpr short charset_cp943c = 68;

/// The Julian day from which the engine counts dates, 1858/11/17.
constexpr qint64 engine_day_zero = 2'400'001;
constexpr int engine_ticks_per_millisecond = ISC_TIME_SECONDS_PRECISION / 1000;

/// The lowest bit of a type only says that the value may be NULL.
inline int type_of(const XSQLVAR& field) {
    return field.sqltype & ~1;
}

inline bool is_text(const XSQLVAR& field) {
    return type_of(field) == SQL_TEXT || type_of(field) == SQL_VARYING;
}

inline bool holds_octets(const XSQLVAR& field) {
    return is_text(field) && (field.sqlsubtype & 0xFF) == charset_octets;
}

/// The characters that a CHAR or VARCHAR holds.
inline int length_of(const XSQLVAR& field) {
    return (field.sqlsubtype & 0xFF) == charset_cp943c ? field.sqllen / 2 : field.sqllen;
}

}  // namespace db
