#include "materialsmaster/store/category_registration.h"

#include <algorithm>
#include <map>

#include "materialsmaster/rules/material.h"
#include "materialsmaster/store/category_lists.h"
#include "materialsmaster/store/category_renumbering.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/text/failure.h"

namespace materialsmaster {
namespace {

db::Values category_values(const db::Row& category, int position) {
    db::Values values = registration_stamp();
    values.push_back({"CNT", position});
    for (const char* column : {"NAME01", "NAME02"})
        values.push_back({column, db::null_if_empty(name_line(category[column].text()))});
    return values;
}

/// Only the rows whose work type differs from their codes are written, which are none when no code moves.
void recompute_finishing_work_types(Rewrite& rewrite) {
    rewrite.then(
        "update MAS_SIAGE02 set KOUSYU = BL_KUBUN * 100 + BM_KUBUN, BUI = iif(BUI < 0, -(BL_KUBUN * 100 + BM_KUBUN), "
        "BUI) where KOUSYU is distinct from BL_KUBUN * 100 + BM_KUBUN or (BUI < 0 and BUI is distinct from "
        "-(BL_KUBUN * 100 + BM_KUBUN))");
    rewrite.then(
        "update DAT_SIAGE02 set KOUSYU = BL_KUBUN * 100 + BM_KUBUN, BUI = -(BL_KUBUN * 100 + BM_KUBUN) where KOUSYU "
        "is distinct from BL_KUBUN * 100 + BM_KUBUN or BUI is distinct from -(BL_KUBUN * 100 + BM_KUBUN)");
}

std::map<int, db::Value> stored_accounts(db::Connection& shared, int major) {
    std::map<int, db::Value> accounts;
    for (const db::Row& middle :
         shared.rows("select BM_KUBUN, KU_KAMOKU from MAS_KOUSYU_02 where BL_KUBUN = :MAJOR", {{"MAJOR", major}})) {
        accounts.emplace(middle["BM_KUBUN"].integer(), middle["KU_KAMOKU"]);
    }
    return accounts;
}

bool is_cost_account(int code) {
    return code > 100 && code < 600;
}

void check_count(const db::Rows& list, int most, const QString& refusal) {
    const auto count =
        std::ranges::count_if(list, [](const db::Row& category) { return !category["NAME01"].is_null(); });
    if (count > most) throw Failure{refusal.arg(most).arg(count)};
}

}  // namespace

void check_major_count(const db::Rows& list) {
    check_count(list, 327, "大項目は%1件までしか登録できません。一覧には%2件あります。");
}

void check_middle_count(const db::Rows& list) {
    check_count(list, 99, "中項目は、一つの大項目に%1件までしか登録できません。一覧には%2件あります。");
}

void ensure_split_codes(db::Connection& shared) {
    db::ensure_columns(shared, "DAT_JIKKOU", "L_KUBUN smallint, M_KUBUN smallint");
    ensure_category_indexes(shared);
}

void register_majors(db::Connection& shared, const db::Rows& list, PastLines past_lines, const Progress& progress,
                     const Expectation& expected) {
    // It may rewrite every past line, a statement at a time: with the engine's log of each write the later
    // statements cost many times what the first do.
    check_major_count(list);
    const db::RowSet registered = major_rows();
    db::Transaction tx{shared, db::Transaction::UndoLog::none};
    expect_as_loaded(shared, registered, expected, "大項目の一覧");
    tx.run("delete from MAS_KOUSYU_01");
    Renumbering renumbering;
    int position = 0;
    for (const db::Row& category : list) {
        if (category["NAME01"].is_null()) continue;
        renumbering.add(category["BL_KUBUN"].integer(), ++position);
        db::Values values = category_values(category, position);
        values.push_back({"BL_KUBUN", position});
        tx.insert("MAS_KOUSYU_01", values);
    }
    renumbering.apply(tx, {"MAS_KOUSYU_02", "BL_KUBUN"});
    Rewrite rewrite;
    renumbering.plan_everywhere(rewrite, shared, past_lines);
    for (const QString table : {"MAS_SIAGE02", "MAS_KOUSYU_02", "MAS_BUZAI"})
        rewrite.then("delete from " + table + " where BL_KUBUN < 0");
    recompute_finishing_work_types(rewrite);
    rewrite.run(shared, tx, progress);
    tx.commit({&registered, 1});
    rewrite.collect(shared, progress);
}

void register_middles(db::Connection& shared, int major, const db::Rows& list, PastLines past_lines,
                      const Progress& progress, const Expectation& expected) {
    check_middle_count(list);
    const db::RowSet registered = middle_rows(major);
    db::Transaction tx{shared};
    expect_as_loaded(shared, registered, expected, "中項目の一覧");
    auto accounts = stored_accounts(shared, major);
    tx.run("delete from MAS_KOUSYU_02 where BL_KUBUN = :MAJOR", {{"MAJOR", major}});
    Renumbering renumbering{major};
    int position = 0;
    for (const db::Row& category : list) {
        if (category["NAME01"].is_null()) continue;
        // The code of a row that was pasted from another major category means nothing here.
        const int old_code = category["BL_KUBUN"].integer() == major ? category["BM_KUBUN"].integer() : 0;
        const bool takes_over = renumbering.add(old_code, ++position);
        const db::Value& account = category["KU_KAMOKU"];
        db::Values values = category_values(category, position);
        values.insert(values.end(), {{"BL_KUBUN", major},
                                     {"BM_KUBUN", position},
                                     {"KU_KAMOKU", takes_over && account.is_null() ? accounts[old_code] : account}});
        tx.insert("MAS_KOUSYU_02", values);
        if (takes_over && is_cost_account(account.integer())) {
            tx.update("MAS_BUZAI", {{"KU_KAMOKU", account}}, {{"BL_KUBUN", major}, {"BM_KUBUN", old_code}});
        }
    }
    Rewrite rewrite;
    renumbering.plan_everywhere(rewrite, shared, past_lines);
    rewrite.then("delete from MAS_BUZAI where BL_KUBUN <= 0 or BM_KUBUN <= 0");
    recompute_finishing_work_types(rewrite);
    rewrite.run(shared, tx, progress);
    tx.commit({&registered, 1});
    rewrite.collect(shared, progress);
}

}  // namespace materialsmaster
