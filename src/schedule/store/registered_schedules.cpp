#include "schedule/store/registered_schedules.h"

#include "common/store/jobs.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "schedule/store/step_tables.h"

namespace schedule {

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

void register_schedule(db::Connection& shared, const QString& job, int method, Schedule steps) {
    db::Transaction tx{shared};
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
    tx.commit();
}

void delete_schedule(db::Connection& shared, const QString& job) {
    shared.run("delete from DAT_K_KOUTEI where K_NO = :K_NO", {{"K_NO", job}});
}

}  // namespace schedule
