#pragma once

#include <QStringList>
#include <optional>
#include <span>
#include <variant>
#include <vector>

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

}  // namespace common
