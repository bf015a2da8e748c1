#include "common/store/code_table.h"

#include "platform/db/transaction.h"

namespace common {

std::optional<db::Row> CodeTable::find(int code) const {
    // The cast lets any typed number be looked up, although the column is a small integer.
    return shared_.first("select * from " + table_ + " where CD = cast(:CD as integer)", {{"CD", code}});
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

void CodeTable::remove(int code) {
    shared_.run("delete from " + table_ + " where CD = cast(:CD as integer)", {{"CD", code}});
}

}  // namespace common
