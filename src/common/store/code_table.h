#pragma once

#include <QString>
#include <optional>

#include "platform/db/connection.h"

namespace common {

/// A table of codes `CD` with their names `NAME`, such as `LOOK_MENDAN`.
class CodeTable {
public:
    CodeTable(db::Connection& shared, QString table) : shared_{shared}, table_{std::move(table)} {}

    std::optional<db::Row> find(int code) const;
    /// Empty for an unknown code.
    QString name_of(int code) const;
    /// In the order of their codes.
    db::Rows all() const;
    /// The statement of `all`, for a list.
    QString query() const { return "select * from " + table_ + " order by CD"; }

    /// The code gets a row of these values, in place of the one it had.
    void replace(int code, db::Values values);
    /// What the code's row is at present, or that it has none: read as the row is called up, for `replace` below.
    db::Value version(int code) const;
    /// The same, refused as a conflict worded `message` when the code's row is no longer of `version`, as when another
    /// PC has registered the code since this one called it up.
    void replace(int code, db::Values values, const db::Value& version, const QString& message);
    /// Whether the code had a row of `version` that another PC has deleted since this one called it up; this PC's own
    /// deletion, whose commit's answer was lost, is none.
    bool is_deleted_since(int code, const db::Value& version) const;
    void remove(int code);
    /// The same, refused as `replace` above is when the code's row is no longer of `version`.
    void remove(int code, const db::Value& version, const QString& message);

private:
    db::Connection& shared_;
    QString table_;
};

}  // namespace common
