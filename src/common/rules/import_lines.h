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

/// A tab counts as a comma.
QStringList import_fields(QString line);
/// For the column names and the examples: blanks are dropped, and outside quotes any control character ends a field.
QStringList trimmed_import_fields(QString line);

/// A stray control character in a cell does not make a file binary.
bool is_binary(const QStringList& lines);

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

/// `targets` holds a code for each column of the file. A line is refused when it lacks a column that is wanted, or
/// holds what cannot be stored: a character that the code page lacks, an amount of more digits than an amount keeps,
/// a code below 0 or beyond its column. Full-width digits are read as the screens read them.
ConvertedLine convert_line(const QString& line, std::span<const int> targets);

/// What an import of a user's file could not take as the file has it, by the lines' numbers from 1.
struct ImportOutcome {
    std::vector<std::pair<int, QString>> refused;           ///< With why.
    std::vector<std::pair<int, QStringList>> read_as_zero;  ///< With the captions of the columns taken as 0.

    /// All of it in one message, or nothing when every line was taken as it stands.
    QString message() const;
};

}  // namespace common
