#include "common/store/code_table.h"

#include "platform/db/rows_version.h"
#include "platform/db/transaction.h"

namespace common {
namespace {

/// The cast lets any typed number be looked up, although the column is a small integer.
const QString code_is = "CD = cast(:CD as integer)";

}  // namespace

std::optional<db::Row> CodeTable::find(int code) const {
    return shared_.first("select * from " + table_ + " where " + code_is, {{"CD", code}});
}

QString CodeTable::name_of(int code) const {
    return find(code).value_or(db::Row{})["NAME"].text();
}

db::Rows CodeTable::all() const {
    return shared_.rows(query());
}

void CodeTable::replace(int code, db::Values values) {
    values.push_back({"CD", code});
    db::Transaction tx{shared_};
    remove(code);
    tx.insert(table_, values);
    tx.commit();
}

db::Value CodeTable::version(int code) const {
    const db::RowSet row{table_, code_is, {{"CD", code}}};
    return db::version_of(shared_, {&row, 1});
}

void CodeTable::replace(int code, db::Values values, const db::Value& version, const QString& message) {
    db::Transaction tx{shared_};
    const db::RowSet row{table_, code_is, {{"CD", code}}};
    db::expect_version(shared_, {&row, 1}, version, message);
    replace(code, std::move(values));
    tx.commit({&row, 1});
}

bool CodeTable::is_deleted_since(int code, const db::Value& version) const {
    const db::RowSet row{table_, code_is, {{"CD", code}}};
    return !find(code) && version != this->version(code) && !db::are_own(shared_, {&row, 1});
}

void CodeTable::remove(int code) {
    shared_.run("delete from " + table_ + " where " + code_is, {{"CD", code}});
}

void CodeTable::remove(int code, const db::Value& version, const QString& message) {
    db::Transaction tx{shared_};
    const db::RowSet row{table_, code_is, {{"CD", code}}};
    db::expect_version(shared_, {&row, 1}, version, message);
    remove(code);
    tx.commit({&row, 1});
}

}  // namespace common
