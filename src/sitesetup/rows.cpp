#include "sitesetup/rows.h"

namespace sitesetup {

void insert_rows(db::Transaction& tx, const QString& table, const QStringList& columns,
                 const std::vector<std::vector<db::Value>>& rows) {
    for (const auto& row : rows) {
        db::Values values;
        for (const db::Value& value : row) values.push_back({columns.at(std::ssize(values)), value});
        tx.insert(table, values);
    }
}

void insert_names(db::Transaction& tx, const QString& table, const QStringList& names, int first_code) {
    int code = first_code;
    for (const QString& name : names) tx.insert(table, {{"CD", code++}, {"NAME", name}});
}

}  // namespace sitesetup
