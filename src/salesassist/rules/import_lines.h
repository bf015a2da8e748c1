#pragma once

#include <QStringList>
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

/// The first record's fields, without half-width blanks, each on one line.
QStringList import_headings(QString record, QChar separator);

/// A column of the file with the target that it has been given.
struct ImportColumn {
    int position;  ///< From 1.
    int target;
    QString name;  ///< In `DAT_SOVAN_S`.
    QString type;
    QString caption;  ///< The target's label, by which the user knows the column.
    int length = 0;   ///< The characters that the tables hold of a text; 0 for no limit.
};

/// A line as it can be taken, or why it cannot.
struct ImportedLine {
    int code = 0;
    std::vector<std::pair<QString, std::variant<QString, double>>> values;  ///< By column, apart from the code.
    QString refusal;  ///< In the words of the column's caption; empty for a line that is taken.
    /// The captions of the columns whose numbers could not be read, and were taken as 0.
    QStringList read_as_zero;

    bool is_taken() const { return refusal.isEmpty(); }
};

/// Refused when the record lacks one of the columns, when its customer code is no whole number above 0, when a code
/// lies outside what its column keeps or an area below 0, or when a text is too long for its column or holds a
/// character that the code page lacks. A number that cannot be read is 0, as files have always been read. Every
/// field is a one-line field of the record: a text of several lines is kept on one, as the field takes a pasted one.
ImportedLine convert_line(QString record, QChar separator, std::span<const ImportColumn> columns);

}  // namespace salesassist
