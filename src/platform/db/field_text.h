#pragma once

#include <QString>

#include "platform/db/row.h"

namespace db {

/// A number in a pattern of `text::format_number`, a date in one of `text::format_date`. A text, and anything without
/// a pattern, is its plain text; NULL is empty.
QString format_value(const Value& value, const QString& format);

/// What a typed text means for a column: nothing is NULL, and numbers and dates may be typed in full width.
/// Throws `Failure` for a text that the column cannot hold.
Value parse_value(const QString& typed, const Column& column);

/// The value as the column will hold it. A text for a number or date column goes through `parse_value`.
Value convert_value(Value value, const Column& column);

}  // namespace db
