#include "schedule/store/step_tables.h"

#include "platform/db/schema.h"

namespace schedule {

void ensure_step_table(db::Connection& local, const QString& table, StepKey key) {
    const QString counter = key == StepKey::counter ? "CNT integer not null primary key" : "CNT integer";
    db::ensure_table(local, table, counter + R"(, K_NO varchar(20), SUB_NO smallint, T_CD integer,
        CD1 smallint, CD2 smallint, CD3 smallint, CD4 smallint, CD5 smallint, T_CD2 integer,
        E_KOUTEI_1 varchar(60), E_KOUTEI_2 varchar(100), E_KOUTEI_3 varchar(255), E_KOUTEI_4 varchar(60),
        S_DATE1 date, S_DATE2 date, S_DATE3 date, E_DATE1 date, E_DATE2 date, E_DATE3 date)");
}

Step step_of(const db::Row& row) {
    // The master lacks the columns that only a job has.
    const auto at = [&](const char* column) -> const db::Value& { return row.has(column) ? row[column] : db::null; };
    const auto text = [&](const char* column) {
        const QString found = at(column).text();
        return found.isEmpty() ? std::nullopt : std::optional{found};
    };
    return {.counter = at("CNT").integer(),
            .job = at("K_NO").text(),
            .method = at("SUB_NO").optional_integer(),
            .section = at("CD1").integer(),
            .code = at("CD2").integer(),
            .duration = at("CD3").optional_integer(),
            .first_day = at("CD4").integer(),
            .last_day = at("CD5").optional_integer(),
            .trader_code = at("T_CD2").optional_integer(),
            .name = text("E_KOUTEI_1"),
            .inspection = text("E_KOUTEI_2"),
            .inspection_details = text("E_KOUTEI_3"),
            .trader = text("E_KOUTEI_4"),
            .planned = {at("S_DATE1").date(), at("E_DATE1").date()},
            .actual = {at("S_DATE2").date(), at("E_DATE2").date()},
            .saved = {at("S_DATE3").date(), at("E_DATE3").date()}};
}

Steps steps_of(const db::Rows& rows) {
    Steps steps;
    for (const db::Row& row : rows) steps.push_back(step_of(row));
    return steps;
}

db::Values values_of(const Step& step) {
    // clang-format off
    return {
        {"CNT", step.counter}, {"K_NO", db::null_if_empty(step.job)}, {"SUB_NO", step.method},
        {"CD1", step.section}, {"CD2", step.code}, {"CD3", step.duration},
        {"CD4", step.first_day}, {"CD5", step.last_day}, {"T_CD2", step.trader_code},
        {"E_KOUTEI_1", step.name}, {"E_KOUTEI_2", step.inspection},
        {"E_KOUTEI_3", step.inspection_details}, {"E_KOUTEI_4", step.trader},
        {"S_DATE1", step.planned.start}, {"E_DATE1", step.planned.end},
        {"S_DATE2", step.actual.start}, {"E_DATE2", step.actual.end},
        {"S_DATE3", step.saved.start}, {"E_DATE3", step.saved.end},
    };
    // clang-format on
}

Steps read_steps(db::Connection& local, const QString& table) {
    return steps_of(local.rows("select * from " + table + " order by CNT"));
}

std::vector<db::Value> table_contents(db::Connection& local, const QString& table) {
    std::vector<db::Value> values;
    for (const db::Row& row : local.rows("select * from " + table + " order by CNT")) {
        for (int column = 0; column < std::ssize(row.columns().all()); ++column) values.push_back(row.at(column));
    }
    return values;
}

void replace_steps(db::Transaction& tx, const QString& table, const Steps& steps) {
    tx.run("delete from " + table);
    for (const Step& step : steps) tx.insert(table, values_of(step));
}

int next_counter(db::Connection& local, const QString& table) {
    return local.value("select max(CNT) from " + table).integer() + 1;
}

void insert_like(db::Transaction& tx, const QString& table, int counter, const Step& model,
                 std::optional<int> section) {
    // From the last row up, so that no two rows have one key at any moment.
    tx.run("update " + table + " set CNT = CNT + 1 where CNT >= :CNT order by CNT desc", {{"CNT", counter}});
    tx.insert(table, {{"CNT", counter},
                      {"CD1", section},
                      {"CD2", counter},
                      {"CD3", model.duration.value_or(0)},
                      {"CD4", model.first_day},
                      {"CD5", model.last_day.value_or(0)},
                      {"S_DATE1", model.planned.start},
                      {"E_DATE1", model.planned.end},
                      {"S_DATE3", model.saved.start},
                      {"E_DATE3", model.saved.end}});
}

}  // namespace schedule
