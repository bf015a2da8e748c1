#include "common/store/pick_list.h"

#include <QHash>

#include "platform/db/schema.h"
#include "platform/db/transaction.h"

namespace common {
namespace {

const QString table = "BUSAI_SEL";

void ensure_pick_list(db::Connection& local) {
    db::ensure_table(local, table, R"(
        CNT integer, M_NO integer, L_kubun smallint, M_kubun smallint, S_kubun integer,
        BL_kubun smallint, BM_kubun smallint, BS_kubun integer, KETA integer,
        NAME01 varchar(40), NAME02 varchar(40), NAME03 varchar(20), B_CD varchar(20), TAN varchar(12),
        J_KAZU double precision, M_KAZU double precision, KIN_01 double precision, KIN_02 double precision,
        KIN_03 double precision, KIN_04 double precision, KIN_05 double precision, KIN_06 double precision,
        G_MODE double precision, KAMOKU smallint, S_CD integer, KEISAN_1 varchar(255), KEISAN_2 varchar(255),
        KU_S_KETA smallint, KU_TAX smallint, KU_TAX_K smallint, S_NAME varchar(20),
        E_DATE01 date, E_DATE02 date, E_DATE03 date, E_DATE04 date, PC_NAME varchar(40))");
}

}  // namespace

void clear_pick_list(db::Connection& local) {
    fill_pick_list(local, {});
}

void fill_pick_list(db::Connection& local, std::vector<db::Values> lines,
                    const std::function<void(qsizetype written)>& on_line) {
    const QHash<QString, int> lengths = pick_list_lengths(local);
    db::Transaction tx{local};
    tx.run("delete from " + table);
    int number = 0;
    for (db::Values& line : lines) {
        for (auto& [column, value] : line) {
            const int length = lengths.value(column);
            if (length > 0 && !value.is_null()) value = value.text().left(length);
        }
        line.push_back({"CNT", ++number});
        tx.insert(table, line);
        if (on_line) on_line(number);
    }
    tx.commit();
}

QHash<QString, int> pick_list_lengths(db::Connection& local) {
    ensure_pick_list(local);
    QHash<QString, int> lengths;
    for (const db::Column& column : db::columns_of(local, table)) {
        if (column.length > 0) lengths[column.name] = column.length;
    }
    return lengths;
}

db::Rows read_pick_list(db::Connection& local) {
    ensure_pick_list(local);
    return local.rows("select * from " + table + " order by CNT");
}

}  // namespace common
