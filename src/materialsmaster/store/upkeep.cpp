#include "materialsmaster/store/upkeep.h"

#include <limits>
#include <vector>

#include "common/store/databases.h"
#include "materialsmaster/store/unit_list.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"

namespace materialsmaster {
namespace {

const QString count_units =
    "('式', '本', '枚', '箇所', 'ヶ所', 'ｾｯﾄ', 'セット', 'ｹｰｽ', 'ケ', '箱', 'SET', 'set', '組', '台', '基')";

const QString major_code = "coalesce(BL_KUBUN, 0) as BL_KUBUN, ";
const QString middle_code = "coalesce(BM_KUBUN, 0) as BM_KUBUN, ";
const QString names = "nullif(NAME01, '') as NAME01, nullif(NAME02, '') as NAME02";

/// With an `order`, the rows are counted in `CNT`.
void take_template(db::Connection& shared, const QString& table, const QString& columns, const QString& order = {}) {
    db::Connection source{common::second_database()};
    const db::Rows rows =
        source.rows("select " + columns + " from " + table + (order.isEmpty() ? "" : " order by " + order));
    db::Transaction tx{shared};
    tx.run("delete from " + table);
    int position = 0;
    for (const db::Row& row : rows) {
        db::Values values = row.values();
        if (!order.isEmpty()) values.push_back({"CNT", ++position});
        tx.insert(table, values);
    }
    tx.commit();
}

}  // namespace

void reset_count_digits(db::Connection& shared, const Progress& progress) {
    ensure_unit_index(shared);
    // The major categories that the materials use, each next one found through the index at once.
    std::vector<int> majors;
    for (int from = std::numeric_limits<short>::min(); from <= std::numeric_limits<short>::max();) {
        const auto row = shared.first(
            "select first 1 BL_KUBUN from MAS_BUZAI where BL_KUBUN >= :FROM order by BL_KUBUN", {{"FROM", from}});
        if (!row) break;
        majors.push_back((*row)["BL_KUBUN"].integer());
        from = majors.back() + 1;
    }
    const qsizetype steps = std::ssize(majors) + 2;
    // Only the rows that have other digits are written, the digits looked at first: comparing texts costs more.
    db::Transaction tx{shared};
    tx.run("update MAS_SIAGE02 set KETA = 0 where KETA is distinct from 0 and TAN in " + count_units);
    progress(1, steps);
    // A major category at a time, so that the first reset of a large master can be counted.
    const QString materials = "update MAS_BUZAI set KETA = 0 where KETA is distinct from 0 and TANI in " + count_units;
    tx.run(materials + " and BL_KUBUN is null");
    progress(2, steps);
    for (qsizetype done = 0; done < std::ssize(majors); ++done) {
        tx.run(materials + " and BL_KUBUN = :MAJOR", {{"MAJOR", majors[done]}});
        progress(done + 3, steps);
    }
    tx.commit();
}

void purge_finishing_orphans(db::Connection& shared) {
    db::ensure_columns(shared, "MAS_SIAGE02", "SAKUJO smallint");
    db::Transaction tx{shared};
    tx.run("update MAS_SIAGE02 set SAKUJO = 1 where BUI > 0");
    for (const db::Row& header : shared.rows("select distinct BUI, BANGOU from MAS_SIAGE01")) {
        tx.update("MAS_SIAGE02", {{"SAKUJO", db::null}},
                  {{"BUI", header["BUI"].integer()}, {"BANGOU", header["BANGOU"].integer()}});
    }
    tx.run("delete from MAS_SIAGE02 where SAKUJO = 1");
    tx.commit();
}

void take_template_materials(db::Connection& shared) {
    take_template(
        shared, "MAS_BUZAI",
        major_code + middle_code + names +
            ", coalesce(BS_KUBUN, 0) as BS_KUBUN, coalesce(KU_KAMOKU, 0) as KU_KAMOKU, nullif(NAME03, '') as NAME03,"
            " nullif(TANI, '') as TANI, nullif(B_CD, '') as B_CD, KIN_01, coalesce(KIN_02, 0) as KIN_02,"
            " coalesce(KIN_06, 0) as KIN_06, S_CD");
}

void take_template_majors(db::Connection& shared) {
    take_template(shared, "MAS_KOUSYU_01", major_code + names, "BL_KUBUN");
}

void take_template_middles(db::Connection& shared) {
    take_template(shared, "MAS_KOUSYU_02", major_code + middle_code + names, "BL_KUBUN, BM_KUBUN");
}

}  // namespace materialsmaster
