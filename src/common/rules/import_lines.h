#pragma once

#include <QStringList>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "platform/text/stored_text.h"

namespace common {

// How the lines of a user's file become materials or estimate lines.

/// What a column of the file can be taken as.
struct ImportTarget {
    enum class Kind { ignored, text, amount, small_number, number };

    int code;
    const char* label;
    const char* column;
    const char* description;
    Kind kind;
    int pixels = 0;  ///< A text keeps what a box of this width shows on its first line.
};

std::span<const ImportTarget> import_targets();
/// Null for a code that is none.
const ImportTarget* import_target(int code);
/// The code of the target that a column's name suggests.
std::optional<int> suggested_target(const QString& column_name);

/// A record's fields as the file has them, cut at the file's separator.
QStringList import_fields(const QString& record, QChar separator);
/// For the column names and the examples: blanks are dropped, outside quotes any control character ends a field, and
/// a field of several lines is shown on one.
QStringList trimmed_import_fields(QString record, QChar separator);

/// A stray control character in a cell does not make a file binary.
bool is_binary(QStringView text);

/// Fifteen digits, as an amount field keeps them.
inline constexpr double largest_imported_amount = 999'999'999'999'999;

/// A number cell of a file as the screens read it, full-width digits too. An empty cell is 0 without a word; what
/// cannot be read as a number, or as a whole one where the range is whole, is 0 too, as files have always been read,
/// and `unreadable` is set so that the user can be told. A number outside the range is a `Failure` in the words of
/// `caption`.
double imported_number(const QString& cell, const QString& caption, text::NumberRange range, bool& unreadable);

struct ImportedValue {
    const char* column;
    std::variant<QString, double, int> value;
};

/// A line as it can be taken, or why it cannot.
struct ConvertedLine {
    std::vector<ImportedValue> values;
    QString refusal;  ///< In the words of the column's caption; empty for a line that is taken.
    /// The captions of the columns whose numbers could not be read, and were taken as 0, as they always have been.
    QStringList read_as_zero;

    bool is_taken() const { return refusal.isEmpty(); }
};

/// `targets` holds a code for each column of the file. A record is refused when it lacks a column that is wanted, or
/// holds what cannot be stored: a character that the code page lacks, an amount of more digits than an amount keeps,
/// a code below 0 or beyond its column. Full-width digits are read as the screens read them. A text of several lines
/// is kept on one, as its field takes a pasted one.
ConvertedLine convert_line(const QString& record, QChar separator, std::span<const int> targets);

/// A record that an import could not take.
struct RefusedLine {
    int line;         ///< Where the record starts in the file, from 1.
    QString why;      ///< In the words of the column's caption.
    QString as_read;  ///< The record as the file has it, where the user is shown it; else empty.
};

/// What an import of a user's file could not take as the file has it, by the lines' numbers from 1.
struct ImportOutcome {
    std::vector<RefusedLine> refused;
    std::vector<std::pair<int, QStringList>> read_as_zero;  ///< With the captions of the columns taken as 0.

    /// All of it in one message, or nothing when every line was taken as it stands.
    QString message() const;
};

}  // namespace common
