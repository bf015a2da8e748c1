#pragma once

#include <QStringList>
#include <optional>
#include <span>
#include <variant>
#include <vector>

// How the lines of a user's file become customers.
namespace salesassist {

/// A field of the customer's record that a column of the file can fill.
struct ImportTarget {
    int code;
    const char* type;
    const char* label;
    const char* column;
};

inline constexpr int customer_code_target = 1;
inline constexpr int longest_heading = 100;

std::span<const ImportTarget> import_targets();

/// The first line's fields, without half-width blanks.
QStringList import_headings(QString line);

/// A column of the file with the target that it has been given.
struct ImportColumn {
    int position;  ///< From 1.
    int target;
    QString name;  ///< In `DAT_SOVAN_S`.
    QString type;
};

struct ImportedLine {
    int code = 0;
    std::vector<std::pair<QString, std::variant<QString, double>>> values;  ///< By column, apart from the code.
};

/// Nothing for a line that lacks one of the columns, or whose customer code is no whole number above 0.
std::optional<ImportedLine> convert_line(QString line, std::span<const ImportColumn> columns);

}  // namespace salesassist
