#pragma once

#include <QDate>
#include <QString>
#include <limits>
#include <optional>
#include <utility>

#include "platform/text/date_edits.h"
#include "platform/text/failure.h"

// What a typed text is stored as. A text that cannot be stored as it stands is refused with a `Failure` that names
// its field, so that nothing is written and the user sees what to mend, rather than finding something else stored.
namespace text {

/// A text that cannot be stored, with the name of the control that holds it: where it is shown, that control takes
/// the focus, so that code without widgets can take the user to what to mend.
class Refusal : public Failure {
public:
    Refusal(const Failure& failure, QString control) : Failure{failure.message()}, control_{std::move(control)} {}

    const QString& control() const { return control_; }

private:
    QString control_;
};

/// Runs a reading of what the control named holds, and turns its failure into a refusal at that control.
template <typename Read>
auto read_at(const QString& control, Read&& read) {
    try {
        return std::forward<Read>(read)();
    } catch (const Refusal&) {
        throw;
    } catch (const Failure& failure) {
        throw Refusal{failure, control};
    }
}

/// The numbers that a column and its meaning admit.
struct NumberRange {
    double min = -std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::max();
    bool whole = false;
};

inline constexpr NumberRange integer_column{-2147483648.0, 2147483647.0, true};
inline constexpr NumberRange code_column{0, 2147483647.0, true};
inline constexpr NumberRange small_code_column{0, 32767, true};

/// An amount as people write it, with full-width digits too: "1,200", "▲50", "１０００"; none for anything else.
std::optional<double> read_amount(const QString& typed);

/// The text as amounts are written ("1,200", "▲50", full-width digits too); none when it is empty. Letters, a
/// fraction where the range is whole, and a number outside the range are refused.
std::optional<double> stored_number(const QString& typed, const QString& field, NumberRange range);
std::optional<qint64> stored_integer(const QString& typed, const QString& field, NumberRange range = integer_column);

/// Refuses a number outside the range, by the name of its field.
void check_number(double number, const QString& field, NumberRange range);

/// The years that a date kept by the office lies in.
inline constexpr int first_year = 1900;
inline constexpr int last_year = 2100;

/// Three empty edits are no date. A date that does not exist, that is filled in part, or whose year lies outside
/// `first_year` to `last_year`, is refused.
std::optional<QDate> stored_date(const DateEdits& typed, const QString& field);
/// Refuses the year of a date, by the date's name, before its month and day are typed. An empty one is no year yet,
/// and one that is no number waits to be refused with its whole date.
void check_year(const QString& typed, const QString& field);

}  // namespace text
