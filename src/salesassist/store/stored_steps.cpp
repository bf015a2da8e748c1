#include "salesassist/store/stored_steps.h"

#include <limits>

#include "common/store/code_table.h"
#include "platform/db/query.h"
#include "platform/db/rows_version.h"
#include "platform/db/transaction.h"

namespace salesassist {
namespace {

constexpr int class_a = 2;
constexpr int last_class = step_class_count - 1;
constexpr int no_limit = std::numeric_limits<short>::max();

/// The code above those of a class. The last class takes all that follow.
int code_limit(int step_class) {
    return step_class == last_class ? no_limit : code_base(step_class + 1);
}

std::vector<Step> read_class(db::Connection& shared, db::Query query, int step_class, int limit) {
    query.where("CD > :BASE and CD < :LIMIT", {{"BASE", code_base(step_class)}, {"LIMIT", limit}}).order_by("CD");
    std::vector<Step> steps;
    for (const db::Row& row : query.rows(shared)) steps.push_back(step_of(row));
    return steps;
}

db::Query master_of(int category) {
    return db::Query{"select * from MAS_E_KOUTEI"}.where(category > 0 ? "E_KUBUN = :CATEGORY" : "E_KUBUN is null",
                                                         {{"CATEGORY", category}});
}

Step undated(const Step& step) {
    return {step.task, step.points, step.note};
}

/// The rows of one class in a category's master; the first class takes in what lies below it.
db::RowSet master_class(int category, int step_class) {
    return {"MAS_E_KOUTEI",
            "E_KUBUN = :CATEGORY and CD >= :LOWEST and CD < :LIMIT",
            {{"CATEGORY", category},
             {"LOWEST", step_class == 0 ? -no_limit : code_base(step_class)},
             {"LIMIT", code_limit(step_class)}}};
}

common::CodeTable checklist_table(db::Connection& shared) {
    return {shared, "MAS_E_KOUTEI_2"};
}

}  // namespace

Step step_of(const db::Row& row) {
    return {row["E_KOUTEI_1"].text(), row["E_KOUTEI_2"].text(), row["E_KOUTEI_3"].text(), row["S_DATE1"].date(),
            row["E_DATE1"].date()};
}

db::Values values_of(const Step& step, int code) {
    return {{"CD", code},
            {"E_KOUTEI_1", db::null_if_empty(step.task)},
            {"E_KOUTEI_2", db::null_if_empty(step.points)},
            {"E_KOUTEI_3", db::null_if_empty(step.note)},
            {"S_DATE1", step.planned},
            {"E_DATE1", step.done}};
}

bool has_stored_steps(db::Connection& shared, int customer) {
    return shared.first("select CD from DAT_E_KOUTEI where T_CD2 = :CD", {{"CD", customer}}).has_value();
}

Steps customer_steps(db::Connection& shared, int customer, int category) {
    const auto own = db::Query{"select * from DAT_E_KOUTEI"}.where("T_CD2 = :T_CD2", {{"T_CD2", customer}});
    Steps steps;
    for (int step_class = 0; step_class < step_class_count; ++step_class) {
        std::vector<Step>& found = steps[step_class];
        found = read_class(shared, own, step_class, code_limit(step_class));
        if (found.empty()) found = read_class(shared, master_of(category), step_class, code_limit(step_class));
    }
    return steps;
}

void save_customer_steps(db::Connection& shared, int customer, const Steps& steps) {
    db::Transaction tx{shared};
    tx.run("delete from DAT_E_KOUTEI where T_CD2 = :CD", {{"CD", customer}});
    for (int step_class = 0; step_class < step_class_count; ++step_class) {
        int code = code_base(step_class);
        for (const Step& step : steps[step_class]) {
            db::Values row = values_of(step, ++code);
            row.insert(row.end(), {{"CNT", tx.next_id("KOUTEI_ID")}, {"T_CD2", customer}});
            tx.insert("DAT_E_KOUTEI", row);
        }
    }
    tx.update("DAT_SOVAN_S",
              {{"TASK_1", percent_done(steps[0])},
               {"TASK_2", percent_done(steps[1])},
               {"TASK_3", percent_done(steps[2])},
               {"LAST_DATE", last_done(steps)}},
              {{"T_CD2", customer}});
    tx.commit();
}

Steps master_steps(db::Connection& shared, int category) {
    Steps steps;
    for (int step_class = 0; step_class < step_class_count; ++step_class) {
        if (category <= 0 && step_class != class_a) continue;
        steps[step_class] = read_class(shared, master_of(category), step_class, code_base(step_class + 1));
        for (Step& step : steps[step_class]) step = undated(step);
    }
    return steps;
}

db::Value master_steps_version(db::Connection& shared, int category, int step_class) {
    const db::RowSet rows = master_class(category, step_class);
    return db::version_of(shared, {&rows, 1});
}

db::Value save_master_steps(db::Connection& shared, int category, int step_class, const std::vector<Step>& steps,
                            const db::Value* version) {
    int code = code_base(step_class);
    const db::RowSet rows = master_class(category, step_class);
    db::Transaction tx{shared};
    if (version) {
        db::expect_version(
            shared, {&rows, 1}, *version,
            "この営業タスクマスターは他のパソコンで登録されています。\nMAS読込で呼び出し直してから登録して"
            "ください。");
    }
    tx.run("delete from MAS_E_KOUTEI where " + rows.condition, rows.values);
    for (const Step& step : steps) {
        db::Values row = values_of(undated(step), ++code);
        row.push_back({"E_KUBUN", category});
        tx.insert("MAS_E_KOUTEI", row);
    }
    return tx.commit({&rows, 1});
}

std::optional<PerClass<QString>> stored_checklists(db::Connection& shared, int category) {
    const auto found = checklist_table(shared).find(category);
    if (!found) return std::nullopt;
    const db::Row& row = *found;
    return PerClass<QString>{row["K_01"].text(), row["K_02"].text(), row["K_03"].text(), row["K_04"].text()};
}

db::Value checklists_version(db::Connection& shared, int category) {
    return checklist_table(shared).version(category);
}

db::Value save_checklists(db::Connection& shared, int category, const PerClass<QString>& checklists,
                          const db::Value& version) {
    db::Transaction tx{shared};
    checklist_table(shared).replace(
        category, {{"K_01", checklists[0]}, {"K_02", checklists[1]}, {"K_03", checklists[2]}, {"K_04", checklists[3]}},
        version, "この注意事項は他のパソコンで登録されています。\n営業区分を選び直してから編集してください。");
    db::Value written = checklists_version(shared, category);
    tx.commit();
    return written;
}

}  // namespace salesassist
