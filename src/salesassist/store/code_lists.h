#pragma once

#include <QMap>
#include <QStringList>
#include <optional>

#include "common/store/code_table.h"

namespace salesassist {

/// A code table whose names are offered in combo boxes.
class CodeList : public common::CodeTable {
public:
    CodeList(db::Connection& shared, const QString& table, QMap<int, QString> defaults = {})
        : CodeTable{shared, table}, shared_{shared}, table_{table}, defaults_{std::move(defaults)} {}

    /// The rows to choose from. An empty table is given its defaults first.
    db::Rows offer();
    QStringList offer_names();
    QStringList names() const;
    /// 0 for an unknown name.
    int code_of(const QString& name) const;

private:
    db::Connection& shared_;
    QString table_;
    QMap<int, QString> defaults_;
};

CodeList sales_categories(db::Connection& shared);
CodeList meeting_categories(db::Connection& shared);
CodeList districts(db::Connection& shared);
CodeList ranks(db::Connection& shared);

/// The programs rely on the rank of a contracted customer, whatever has become of the others.
void restore_contracted_rank(db::Connection& shared);

/// Also of somebody who has left, and is still on a customer's record.
QString any_staff_name(db::Connection& shared, int code);
std::optional<int> any_staff_code(db::Connection& shared, const QString& name);
/// Empty unless the code is that of a current member of the sales staff.
QString salesperson_name(db::Connection& shared, int code);

}  // namespace salesassist
