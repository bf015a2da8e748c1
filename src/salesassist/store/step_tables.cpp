#include "salesassist/store/step_tables.h"

#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "salesassist/store/stored_steps.h"

namespace salesassist {
namespace {

QString table_of(int step_class) {
    return "E_KOUTEI_" + QString::number(step_class + 1);
}

}  // namespace

StepTables::StepTables(db::Connection& local)
    : local_{local}, lists_{db::Dataset{local}, db::Dataset{local}, db::Dataset{local}, db::Dataset{local}} {
    for (int step_class = 0; step_class < step_class_count; ++step_class) {
        db::Dataset& steps = lists_[step_class];
        steps.calculate("№", [](const db::Record& step) { return step.number(); });
        for (const char* date : {"S_DATE1", "E_DATE1"}) steps.set_format(date, "yy/mm/dd");
        steps.on_new_row += [this, step_class] { renumber(step_class); };
        steps.after_delete += [this, step_class] { renumber(step_class); };
    }
}

void StepTables::ensure_tables() {
    for (int step_class = 0; step_class < step_class_count; ++step_class) {
        db::ensure_table(
            local_, table_of(step_class),
            "CD smallint, E_KOUTEI_1 varchar(60), E_KOUTEI_2 varchar(100), E_KOUTEI_3 varchar(255), "
            "E_KOUTEI_4 varchar(4), S_DATE1 date, S_DATE2 date, E_DATE1 date, E_DATE2 date, KUBUN smallint");
    }
}

void StepTables::fill(const Steps& steps, EmptyClass empty_class) {
    db::Transaction tx{local_};
    for (int step_class = 0; step_class < step_class_count; ++step_class) {
        rewrite(step_class, steps[step_class], code_base(step_class));
        if (steps[step_class].empty() && empty_class == EmptyClass::gets_built_in_steps) add_built_in_steps(step_class);
    }
    tx.commit();
    for (int step_class = 0; step_class < step_class_count; ++step_class) {
        lists_[step_class].open_table(table_of(step_class), "CD");
    }
}

Steps StepTables::read() {
    Steps steps;
    for (int step_class = 0; step_class < step_class_count; ++step_class) {
        lists_[step_class].finish_editing();
        steps[step_class] = read(step_class);
    }
    return steps;
}

std::vector<Step> StepTables::read(int step_class) const {
    std::vector<Step> steps;
    for (const db::Record step : lists_[step_class].records()) steps.push_back(step_of(step.row()));
    return steps;
}

void StepTables::rewrite(int step_class, const std::vector<Step>& steps, int base) {
    db::Transaction tx{local_};
    tx.run("delete from " + table_of(step_class));
    int position = 0;
    for (const Step& step : steps) tx.insert(table_of(step_class), values_of(step, base + 10 * ++position));
    tx.commit();
}

void StepTables::add_built_in_steps(int step_class) {
    db::Transaction tx{local_};
    int code = code_base(step_class);
    for (const Step& step : built_in_steps()[step_class]) {
        tx.insert(table_of(step_class), {{"CD", ++code}, {"E_KOUTEI_1", step.task}, {"E_KOUTEI_2", step.points}});
    }
    tx.commit();
}

/// Stores the rows as the grid has them, a new one included. Here the code is only the order, whatever the class.
void StepTables::renumber(int step_class) {
    rewrite(step_class, read(step_class), code_base(0));
    lists_[step_class].reload();
}

}  // namespace salesassist
