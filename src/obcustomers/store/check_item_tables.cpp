#include "obcustomers/store/check_item_tables.h"

#include "platform/db/rows_version.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"

namespace obcustomers {
namespace {

const QString work_table = "DISP_OB_TENKEN";

std::vector<CheckItem> items_of(const db::Rows& rows) {
    std::vector<CheckItem> items;
    for (const db::Row& row : rows) items.push_back({row["BUI"].text(), row["TENKEN"].text(), row["KOUMOKU"].text()});
    return items;
}

void insert_items(db::Transaction& tx, const QString& table, const db::Value& period,
                  const std::vector<CheckItem>& items) {
    int number = 0;
    for (const auto& [part, method, point] : items) {
        tx.insert(table, {{"CD", ++number},
                          {"KIKAN", period},
                          {"BUI", db::null_if_empty(part)},
                          {"TENKEN", db::null_if_empty(method)},
                          {"KOUMOKU", db::null_if_empty(point)}});
    }
}

}  // namespace

std::vector<CheckItem> registered_check_items(db::Connection& shared, int period) {
    return items_of(shared.rows("select * from MAS_TENKEN where KIKAN = :KIKAN order by CD", {{"KIKAN", period}}));
}

db::Value check_items_version(db::Connection& shared, int period) {
    const db::RowSet rows{"MAS_TENKEN", "KIKAN = :KIKAN", {{"KIKAN", period}}};
    return db::version_of(shared, {&rows, 1});
}

db::Value register_check_items(db::Connection& shared, int period, const std::vector<CheckItem>& items,
                               const db::Value& version) {
    db::Transaction tx{shared};
    const db::RowSet rows{"MAS_TENKEN", "KIKAN = :KIKAN", {{"KIKAN", period}}};
    db::expect_version(shared, {&rows, 1}, version,
                       "この期間の点検項目は、他のパソコンで登録されています。\n"
                       "読み込み直してから登録してください。");
    tx.run("delete from MAS_TENKEN where KIKAN = :KIKAN", {{"KIKAN", period}});
    insert_items(tx, "MAS_TENKEN", period, items);
    return tx.commit({&rows, 1});
}

void replace_work_items(db::Connection& local, const std::vector<CheckItem>& items) {
    db::ensure_table(local, work_table,
                     "CD smallint, KIKAN smallint, BUI varchar(20), TENKEN varchar(50), KOUMOKU varchar(50)");
    db::Transaction tx{local};
    tx.run("delete from " + work_table);
    insert_items(tx, work_table, db::null, items);
    tx.commit();
}

std::vector<CheckItem> work_items(db::Connection& local) {
    return items_of(local.rows("select * from " + work_table + " order by CD"));
}

void open_work_items(db::Dataset& list) {
    list.open_table(work_table, "CD");
}

}  // namespace obcustomers
