#include "schedule/store/work_master.h"

#include <algorithm>

#include "schedule/rules/process_template.h"
#include "schedule/store/step_tables.h"

namespace schedule {
namespace {

const QString scratch_table = "K_KOUTEI_X_2";

QString section_table(int section) {
    return QString{"K_KOUTEI_%1_2"}.arg(section);
}

}  // namespace

void load_work_master(db::Connection& local, Schedule steps) {
    ensure_step_table(local, scratch_table, StepKey::counter);
    for (const int section : all_sections) ensure_step_table(local, section_table(section), StepKey::counter);

    db::Transaction tx{local};
    tx.run("delete from " + scratch_table);
    for (const int section : all_sections) {
        if (steps[section].empty()) steps[section] = template_steps(section);
        std::ranges::stable_sort(steps[section], {}, &Step::first_day);
        replace_steps(tx, section_table(section), steps[section]);
    }
    tx.commit();
}

WorkMasterSection::WorkMasterSection(db::Connection& local, int section)
    : local_{local}, table_{section_table(section)} {}

Steps WorkMasterSection::steps() const {
    return read_steps(local_, table_);
}

std::vector<db::Value> WorkMasterSection::contents() const {
    return table_contents(local_, table_);
}

void WorkMasterSection::insert_before(const Step& current) {
    db::Transaction tx{local_};
    insert_like(tx, table_, current.counter, current, std::nullopt);
    tx.commit();
}

void WorkMasterSection::remove(const Step& current) {
    local_.run("delete from " + table_ + " where CNT = :CNT", {{"CNT", current.counter}});
}

void WorkMasterSection::append() {
    const int counter = next_counter(local_, table_);
    local_.run("insert into " + table_ + " (CNT, CD2) values (:CNT, :CD2)", {{"CNT", counter}, {"CD2", counter}});
}

void WorkMasterSection::add_blank() {
    local_.run("insert into " + table_ + " (CNT) values (:CNT)", {{"CNT", next_counter(local_, table_)}});
}

}  // namespace schedule
