#include "schedule/store/registered_schedules.h"

#include "common/store/jobs.h"
#include "platform/db/error.h"
#include "platform/db/rows_version.h"
#include "platform/db/schema.h"
#include "schedule/store/step_tables.h"

namespace schedule {
namespace {

db::RowSet schedule_of(const QString& job) {
    return {"DAT_K_KOUTEI", "K_NO = :K_NO", {{"K_NO", job}}};
}

}  // namespace

void upgrade_schedules(db::Connection& shared) {
    try {
        db::ensure_columns(shared, "DAT_K_KOUTEI", "E_KOUTEI_4 varchar(80)");
        common::upgrade_jobs(shared);
    } catch (const db::Error&) {
        // The command that misses a column will say so.
    }
}

std::optional<RegisteredSchedule> registered_schedule(db::Connection& shared, const QString& job) {
    const db::Rows rows =
        shared.rows("select * from DAT_K_KOUTEI where K_NO = :K_NO order by CD1, CD4, CD5, CNT", {{"K_NO", job}});
    if (rows.empty()) return std::nullopt;

    RegisteredSchedule registered;
    for (Step& step : steps_of(rows)) {
        if (step.section < first_section || step.section > last_section) continue;
        Steps& section = registered.steps[step.section];
        step.counter = static_cast<int>(section.size()) + 1;
        step.job.clear();
        step.method = step.method.value_or(0);
        step.trader_code.reset();
        step.saved = step.planned;
        if (section.empty()) registered.method = step.method;
        section.push_back(std::move(step));
    }
    return registered;
}

bool has_schedule(db::Connection& shared, const QString& job) {
    return !shared.rows("select first 1 CNT from DAT_K_KOUTEI where K_NO = :K_NO", {{"K_NO", job}}).empty();
}

db::Value schedule_version(db::Connection& shared, const QString& job) {
    const db::RowSet rows = schedule_of(job);
    return db::version_of(shared, {&rows, 1});
}

bool is_deleted_since(db::Connection& shared, const QString& job, const db::Value& seen) {
    const db::RowSet rows = schedule_of(job);
    return !has_schedule(shared, job) && db::version_of(shared, {&rows, 1}) != seen && !db::are_own(shared, {&rows, 1});
}

db::Value register_schedule(db::Connection& shared, const QString& job, int method, Schedule steps,
                            const std::optional<db::Value>& seen) {
    db::Transaction tx{shared};
    if (seen) {
        const db::RowSet rows = schedule_of(job);
        db::expect_version(shared, {&rows, 1}, *seen,
                           "この工事の工程は他のパソコンで登録されています。\n"
                           "工事を呼び出し直してから登録してください。");
    }
    delete_schedule(shared, job);
    for (const int section : building_sections) {
        renumber(steps[section]);
        for (Step& step : steps[section]) {
            step.job = job;
            step.method = method;
            step.section = section;
            step.trader_code.reset();  // the trader goes by its name
            step.duration = step.duration.value_or(0);
            step.last_day = step.last_day.value_or(0);
            tx.insert("DAT_K_KOUTEI", values_of(step));
        }
    }
    const db::RowSet rows = schedule_of(job);
    return tx.commit({&rows, 1});
}

void delete_schedule(db::Connection& shared, const QString& job, const std::optional<db::Value>& seen) {
    db::Transaction tx{shared};
    const db::RowSet rows = schedule_of(job);
    if (seen) {
        db::expect_version(shared, {&rows, 1}, *seen,
                           "この工事の工程は他のパソコンで登録されています。\n"
                           "工事を呼び出し直してから削除してください。");
    }
    tx.run("delete from DAT_K_KOUTEI where K_NO = :K_NO", {{"K_NO", job}});
    tx.commit({&rows, 1});
}

}  // namespace schedule
