#include "ordering/store/masters.h"

#include "common/store/traders.h"
#include "platform/db/transaction.h"

namespace ordering {
namespace {

constexpr int used = 999;
constexpr int text_length = 80;
constexpr int postal_code_length = 10;

void insert_trader(db::Transaction& tx, const db::Row& trader) {
    // The master's columns are wider than the list's.
    const auto cut = [&](const char* column, int length = text_length) {
        return db::null_if_empty(trader[column].text().left(length));
    };
    tx.insert("GYOUSYA_LIST", {{"T_CD_2", trader["T_CD"]},
                               {"T_NAME01", cut("T_NAME01")},
                               {"T_NAME02", cut("T_NAME02")},
                               {"T_NAME03", cut(trader["T_NAME03"].text().isEmpty() ? "T_NAME01" : "T_NAME03")},
                               {"T_ZIP_CD", cut("T_ZIP_CD", postal_code_length)},
                               {"T_ADD_1", cut("T_ADD_1")},
                               {"T_ADD_2", cut("T_ADD_2")},
                               {"T_TANTOU", cut("T_TANTOU")},
                               {"KOUSYU", trader["KU_KOUSYU"].integer()},
                               {"KU_TAX", trader["KU_TAX"].integer()},
                               {"KU_TAX_K", trader["KU_TAX_K"].integer()},
                               {"KU_UKEOI", trader["KU_UKEOI"].integer()}});
}

}  // namespace

void copy_work_types(db::Connection& shared, db::Connection& local) {
    const db::Rows categories =
        shared.rows("select BL_KUBUN * 100 + BM_KUBUN as CD, NAME01 from MAS_KOUSYU_02 order by BL_KUBUN, BM_KUBUN");
    db::Transaction tx{local};
    tx.run("delete from H_KOUSYU");
    tx.insert("H_KOUSYU", {{"CD", 0}, {"KOUSYU_NAME", "未 設 定"}, {"KOUSYU", 0}});
    for (const db::Row& category : categories) {
        tx.insert("H_KOUSYU", {{"CD", category["CD"].integer()},
                               {"KOUSYU_NAME", db::null_if_empty(category["NAME01"].text().left(text_length))}});
    }
    tx.commit();
}

QHash<int, QString> work_type_names(db::Connection& local) {
    QHash<int, QString> names;
    // A category without codes has code 0 too, but that one is called "未 設 定".
    for (const db::Row& row : local.rows("select CD, KOUSYU_NAME from H_KOUSYU order by KOUSYU nulls last")) {
        QString& name = names[row["CD"].integer()];
        if (name.isEmpty()) name = row["KOUSYU_NAME"].text();
    }
    return names;
}

void mark_used_work_types(db::Connection& local) {
    db::Transaction tx{local};
    for (const db::Row& row : local.rows("select distinct KOUSYU from DAT_JIKKOU")) {
        mark_work_type(local, row["KOUSYU"].integer());
    }
    tx.commit();
}

void mark_work_type(db::Connection& local, int code) {
    local.run("update H_KOUSYU set KOUSYU = :USED where CD = :CD", {{"USED", used}, {"CD", code}});
}

void open_work_types(db::Dataset& list, bool unused_too) {
    list.open(unused_too ? "select * from H_KOUSYU order by CD"
                         : "select * from H_KOUSYU where KOUSYU > 0 order by CD");
}

void copy_traders(db::Connection& shared, db::Connection& local) {
    const db::Rows traders = shared.rows(R"(
        select T_CD, T_NAME01, T_NAME02, T_NAME03, T_ZIP_CD, T_ADD_1, T_ADD_2, T_TANTOU,
               KU_KOUSYU, KU_TAX, KU_TAX_K, KU_UKEOI
        from MAS_SIIRE where T_CD <> 0)");
    db::Transaction tx{local};
    tx.run("delete from GYOUSYA_LIST");
    for (const db::Row& trader : traders) insert_trader(tx, trader);
    tx.commit();
}

void copy_trader(db::Connection& shared, db::Connection& local, int code) {
    const auto trader = common::find_trader(shared, code);
    if (!trader) return;
    db::Transaction tx{local};
    tx.run("delete from GYOUSYA_LIST where T_CD_2 = :CD", {{"CD", code}});
    insert_trader(tx, *trader);
    tx.commit();
}

QString listed_trader_name(db::Connection& local, int code) {
    return local.value("select T_NAME03 from GYOUSYA_LIST where T_CD_2 = :CD", {{"CD", code}}).text();
}

}  // namespace ordering
