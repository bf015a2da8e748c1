#pragma once

#include <QDate>
#include <QString>
#include <limits>
#include <optional>

#include "platform/text/date_edits.h"

// What a typed text is stored as. A text that cannot be stored as it stands is refused with a `Failure` that names
// its field, so that nothing is written and the user sees what to mend, rather than finding something else stored.
namespace text {

/// The numbers that a column and its meaning admit.
struct NumberRange {
    double min = -std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::max();
    bool whole = false;
};

inline constexpr NumberRange integer_column{-2147483648.0, 2147483647.0, true};
inline constexpr NumberRange code_column{0, 2147483647.0, true};
inline constexpr NumberRange small_code_column{0, 32767, true};

/// The text as amounts are written ("1,200", "▲50", full-width digits too); none when it is empty. Letters, a
/// fraction where the range is whole, and a number outside the range are refused.
std::optional<double> stored_number(const QString& typed, const QString& field, NumberRange range);
std::optional<qint64> stored_integer(const QString& typed, const QString& field, NumberRange range = integer_column);

/// Refuses a number outside the range, by the name of its field.
void check_number(double number, const QString& field, NumberRange range);

/// Three empty edits are no date. A date that does not exist, or that is filled in part, is refused.
std::optional<QDate> stored_date(const DateEdits& typed, const QString& field);

}  // namespace text
