#pragma once

#include <QAnyStringView>
#include <QString>
#include <memory>
#include <span>
#include <vector>

#include "platform/db/name_index.h"
#include "platform/db/value.h"

namespace db {

/// A value for a column or a parameter, by name in any letter case.
struct NamedValue {
    QString name;
    Value value;

    bool operator==(const NamedValue&) const = default;
};
using Values = std::vector<NamedValue>;

enum class Type { integer, number, text, date, timestamp, text_blob, binary_blob };

struct Column {
    QString name;  ///< In upper case.
    Type type = Type::text;
    int length = 0;  ///< The characters that a CHAR or VARCHAR holds; 0 for the other types.
};

/// The columns of a result, shared by all its rows.
class Columns {
public:
    explicit Columns(std::vector<Column> columns);

    std::span<const Column> all() const { return columns_; }
    /// The position of the first column of that name, in any letter case; -1 when there is none.
    int find(QAnyStringView name) const { return index_.find(name); }

private:
    std::vector<Column> columns_;
    NameIndex index_;
};

/// One row of a result. CHAR padding is trimmed and BLOBs are read, so a row outlives its transaction.
class Row {
public:
    Row() = default;  ///< No row: every column reads as NULL.
    Row(std::shared_ptr<const Columns> columns, std::vector<Value> values);

    /// Throws `Error` for a name that the result lacks.
    const Value& operator[](QAnyStringView column) const;
    const Value& at(int position) const;
    bool has(QAnyStringView column) const;
    void set(QAnyStringView column, Value value);
    void set_at(int position, Value value);

    const Columns& columns() const;
    /// Every column with its value, to write the row somewhere else.
    Values values() const;

private:
    int position_of(QAnyStringView column) const;

    std::shared_ptr<const Columns> columns_;
    std::vector<Value> values_;
};

using Rows = std::vector<Row>;

}  // namespace db
