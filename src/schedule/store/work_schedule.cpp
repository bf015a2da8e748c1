#include "schedule/store/work_schedule.h"

#include <algorithm>
#include <iterator>

#include "schedule/store/calendars.h"
#include "schedule/store/step_tables.h"

namespace schedule {
namespace {

const QString all_sections_table = "K_KOUTEI_9";
const QString scratch_table = "K_KOUTEI_X";

QString section_table(int section) {
    return "K_KOUTEI_" + QString::number(section);
}

void copy_section(db::Transaction& tx, int section) {
    if (section == preparation) return;
    tx.run("delete from " + all_sections_table + " where CD1 = :CD1", {{"CD1", section}});
    tx.run("insert into " + all_sections_table + " select * from " + section_table(section) + " order by CNT");
}

void restart_numbering(Steps& steps, const QString& job) {
    renumber(steps);
    for (Step& step : steps) {
        step.job = job;
        step.method = step.trader_code = std::nullopt;
    }
}

}  // namespace

void WorkSchedule::prepare() {
    for (const QString& table : {all_sections_table, scratch_table}) ensure_step_table(local_, table, StepKey::none);
    for (const int section : all_sections) ensure_step_table(local_, section_table(section), StepKey::counter);
    ensure_chart_tables(local_);
    prepare_local_calendars(local_);
    clear();
}

void WorkSchedule::clear() {
    db::Transaction tx{local_};
    for (const QString& table : {all_sections_table, scratch_table}) tx.run("delete from " + table);
    for (const int section : all_sections) tx.run("delete from " + section_table(section));
    clear_charts(tx);
    tx.commit();
}

Charts WorkSchedule::replace(const Plan& plan, const Calendar& calendar) {
    db::Transaction tx{local_};
    replace_index(tx, plan.days);
    for (const int section : all_sections) store(tx, section, plan.steps[section]);
    Charts charts = replace_charts(tx, plan.steps, calendar);
    tx.commit();
    return charts;
}

Charts WorkSchedule::revise(const Step& moved, const QString& job, const Calendar& calendar) {
    Schedule revised = steps();
    schedule::revise(revised, moved, days());

    db::Transaction tx{local_};
    for (const int section : building_sections) {
        restart_numbering(revised[section], job);
        store(tx, section, revised[section]);
    }
    Charts charts = replace_charts(tx, revised, calendar);
    tx.commit();
    return charts;
}

void WorkSchedule::open(db::Dataset& rows, int section) const {
    rows.open_table(section_table(section));
}

Steps WorkSchedule::steps(int section) const {
    return read_steps(local_, section_table(section));
}

Schedule WorkSchedule::steps() const {
    Schedule all;
    for (const int section : all_sections) all[section] = steps(section);
    return all;
}

std::vector<db::Value> WorkSchedule::contents() const {
    std::vector<db::Value> values;
    for (const int section : building_sections)
        std::ranges::copy(table_contents(local_, section_table(section)), std::back_inserter(values));
    return values;
}

WorkingDays WorkSchedule::days() const {
    return read_index(local_);
}

void WorkSchedule::write_back(Step step) {
    settle(step, days());
    update(step);
}

void WorkSchedule::update(const Step& step) {
    const db::Values values = values_of(step);
    db::Transaction tx{local_};
    tx.update(section_table(step.section), values, {{"CNT", step.counter}});
    tx.update(all_sections_table, values, {{"CNT", step.counter}, {"CD1", step.section}});
    tx.commit();
}

void WorkSchedule::insert_before(int section, const Step& current) {
    db::Transaction tx{local_};
    insert_like(tx, section_table(section), current.counter, current, section);
    tidy(tx, section);
    tx.commit();
}

void WorkSchedule::insert_after(int section, const Step& current) {
    db::Transaction tx{local_};
    insert_like(tx, section_table(section), current.counter + 1, current, section);
    copy_section(tx, section);
    tx.commit();
}

void WorkSchedule::remove(int section, const Step& current) {
    db::Transaction tx{local_};
    tx.run("delete from " + section_table(section) + " where CNT = :CNT", {{"CNT", current.counter}});
    tidy(tx, section);
    tx.commit();
}

void WorkSchedule::add_blank(int section) {
    db::Transaction tx{local_};
    tx.insert(section_table(section), {{"CNT", next_counter(local_, section_table(section))}, {"CD1", section}});
    copy_section(tx, section);
    tx.commit();
}

void WorkSchedule::store(db::Transaction& tx, int section, const Steps& steps) {
    replace_steps(tx, section_table(section), steps);
    copy_section(tx, section);
}

void WorkSchedule::tidy(db::Transaction& tx, int section) {
    Steps tidied = steps(section);
    restart_numbering(tidied, {});
    store(tx, section, tidied);
}

}  // namespace schedule
