#include "schedule/store/process_master.h"

#include <array>

#include "platform/db/rows_version.h"
#include "schedule/store/step_tables.h"

namespace schedule {
namespace {

constexpr int default_method = 0;

db::RowSet entry_of(int method) {
    return {"MAS_KOUTEI_KOUHOU", "CD = :CD", {{"CD", method}}};
}

/// What a deletion removes of a method: its entry and every section of its master.
std::array<db::RowSet, 2> whole_method(int method) {
    return {entry_of(method), db::RowSet{"MAS_K_KOUTEI", "KU_KOUJI = :KU_KOUJI", {{"KU_KOUJI", method}}}};
}

/// Whether the method has its entry or any step.
bool has_any_row(db::Connection& shared, int code) {
    return shared
        .first(
            "select 1 from RDB$DATABASE where exists (select 1 from MAS_KOUTEI_KOUHOU where CD = :CD) "
            "or exists (select 1 from MAS_K_KOUTEI where KU_KOUJI = :CD)",
            {{"CD", code}})
        .has_value();
}

db::RowSet section_of(int method, int section) {
    return {"MAS_K_KOUTEI", "KU_KOUJI = :KU_KOUJI and CD1 = :CD1", {{"KU_KOUJI", method}, {"CD1", section}}};
}

/// `selection` goes on with the conditions, and gives the order.
Master read_master(db::Connection& shared, int method, const QString& selection) {
    Master master;
    for (const db::Row& row : shared.rows(
             "select * from MAS_K_KOUTEI where KU_KOUJI = :KU_KOUJI and CD1 between :LOW and :HIGH " + selection,
             {{"KU_KOUJI", method}, {"LOW", preparation}, {"HIGH", last_section}})) {
        Step step = step_of(row);
        Steps& section = master.steps[step.section];
        if (section.empty()) master.names[step.section] = row["KOUJI_NAME"].text();
        step.counter = static_cast<int>(section.size()) + 1;
        step.trader_code = step.trader_code.value_or(0);
        section.push_back(std::move(step));
    }
    return master;
}

void delete_entry(db::Transaction& tx, int code) {
    tx.run("delete from MAS_KOUTEI_KOUHOU where CD = :CD", {{"CD", code}});
}

}  // namespace

void open_methods(db::Dataset& list, db::Connection& shared) {
    if (!find_method(shared, default_method)) register_method(shared, {default_method, "住宅新築要標準工程"});
    list.open("select * from MAS_KOUTEI_KOUHOU order by CD");
}

std::optional<Method> find_method(db::Connection& shared, int code) {
    const auto row = shared.first("select KOUJI_NAME from MAS_KOUTEI_KOUHOU where CD = :CD", {{"CD", code}});
    return row ? std::optional{Method{code, row->at(0).text()}} : std::nullopt;
}

db::Value method_version(db::Connection& shared, int code) {
    const db::RowSet entry = entry_of(code);
    return db::version_of(shared, {&entry, 1});
}

bool is_deleted_since(db::Connection& shared, int code, const db::Value& seen) {
    const auto method = whole_method(code);
    return !has_any_row(shared, code) && method_version(shared, code) != seen && !db::are_own(shared, method);
}

db::Value register_method(db::Connection& shared, const Method& method, const std::optional<db::Value>& seen) {
    db::Transaction tx{shared};
    if (seen) {
        const db::RowSet entry = entry_of(method.code);
        db::expect_version(shared, {&entry, 1}, *seen,
                           "この工法は他のパソコンで登録されています。\n"
                           "工法呼出で呼び出し直してから登録してください。");
    }
    delete_entry(tx, method.code);
    tx.insert("MAS_KOUTEI_KOUHOU", {{"CD", method.code}, {"KOUJI_NAME", db::null_if_empty(method.name)}});
    const db::RowSet entry = entry_of(method.code);
    return tx.commit({&entry, 1});
}

bool is_own_method(db::Connection& shared, int code) {
    const db::RowSet entry = entry_of(code);
    return db::are_own(shared, {&entry, 1});
}

db::Value listed_version(db::Connection& shared, int code) {
    return db::version_of(shared, whole_method(code));
}

void delete_method(db::Connection& shared, int code, const db::Value& listed) {
    if (code <= default_method) return;
    db::Transaction tx{shared};
    // Deleted by another PC since the list showed it, it is gone as the user wants, and nothing is said.
    if (!has_any_row(shared, code)) return;
    db::expect_version(shared, whole_method(code), listed,
                       "この工法は、一覧を開いてから他のパソコンで変更されています。\n"
                       "一覧を読み直しました。削除してよければ、もう一度削除してください。");
    delete_entry(tx, code);
    tx.run("delete from MAS_K_KOUTEI where KU_KOUJI = :KU_KOUJI", {{"KU_KOUJI", code}});
    tx.commit(whole_method(code));
}

Master master_for_job(db::Connection& shared, int method) {
    return read_master(shared, method, "order by CD2, CD4, CD5");
}

Master master_for_editing(db::Connection& shared, int method) {
    Master master = read_master(shared, method, "and (CD1 <> 1 or E_KOUTEI_1 is not null) order by CD4, CD5, CD2");
    // The editor counts an empty number as 0, as its registration stores it.
    for (Steps& section : master.steps) {
        for (Step& step : section) {
            step.duration = step.duration.value_or(0);
            step.last_day = step.last_day.value_or(0);
        }
    }
    return master;
}

SectionNames section_names(db::Connection& shared, int method) {
    return read_master(shared, method, "order by KOUJI_NAME desc").names;
}

db::Value section_version(db::Connection& shared, int method, int section) {
    const db::RowSet rows = section_of(method, section);
    return db::version_of(shared, {&rows, 1});
}

db::Value register_section(db::Connection& shared, int method, int section, const QString& name, const Steps& steps,
                           const std::optional<db::Value>& seen) {
    db::Transaction tx{shared};
    if (seen) {
        const db::RowSet rows = section_of(method, section);
        db::expect_version(shared, {&rows, 1}, *seen,
                           "この工程は他のパソコンで登録されています。\n"
                           "工法呼出で呼び出し直してから登録してください。");
    }
    tx.run("delete from MAS_K_KOUTEI where CD1 = :CD1 and KU_KOUJI = :KU_KOUJI",
           {{"CD1", section}, {"KU_KOUJI", method}});
    int position = 0;
    for (const Step& step : steps) {
        tx.insert("MAS_K_KOUTEI", {{"KU_KOUJI", method},
                                   {"KOUJI_NAME", db::null_if_empty(name)},
                                   {"CD1", section},
                                   {"CD2", ++position},
                                   {"CD3", step.duration.value_or(0)},
                                   {"CD4", step.first_day},
                                   {"T_CD2", step.trader_code},
                                   {"E_KOUTEI_1", step.name},
                                   {"E_KOUTEI_2", step.inspection},
                                   {"E_KOUTEI_3", step.inspection_details},
                                   {"E_KOUTEI_4", step.trader}});
    }
    const db::RowSet rows = section_of(method, section);
    return tx.commit({&rows, 1});
}

}  // namespace schedule
