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

/// `targets` holds a code for each column of the file. Nothing when the line lacks a column that is wanted, or holds
/// what cannot be stored.
std::optional<std::vector<ImportedValue>> convert_line(const QString& line, std::span<const int> targets);

}  // namespace common
