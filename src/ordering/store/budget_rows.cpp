#include "ordering/store/budget_rows.h"

#include "ordering/store/work_tables.h"

namespace ordering {

void format_budget_rows(db::Dataset& rows) {
    for (const char* amount : {"KIN_03", "KIN_04", "KIN_05", "KIN_06"}) rows.set_format(amount, amount_format);
    rows.set_format("H_DATE", date_format);
    rows.set_format("T_CD_2", "#;'';''");
    rows.set_format("HT_NO", "#");
    for (const char* date : {"S_DATE_0", "E_DATE_0"}) rows.set_format(date, date_format);
    for (const StageColumns& stage : stage_columns()) {
        rows.set_format(stage.start, date_format);
        rows.set_format(stage.end, date_format);
        rows.set_format(stage.amount, amount_format);
    }
}

void open_budget_rows(db::Dataset& rows) {
    rows.open("select * from DAT_JIKKOU where KOUSYU in (select CD from H_KOUSYU) order by KOUSYU, T_CD_2, HT_NO");
}

void open_all_lines(db::Dataset& lines) {
    lines.open("select * from DAT_JIKKOU_MEISAI order by KOUSYU, G_MODE, S_KUBUN");
}

void tidy_budget(JobWrite& write) {
    write.run(
        "update DAT_JIKKOU set KIN_06 = KIN_05 - KIN_04"
        " where (KIN_04 <> 0 or KIN_03 = 0) and KIN_06 is distinct from KIN_05 - KIN_04");
    write.run("delete from DAT_JIKKOU where T_CD_2 = 0 and KIN_03 = 0 and KIN_05 = 0");
}

BudgetTotals total_budget(db::Connection& local, const common::Job& job) {
    const db::Row sums =
        local.first("select sum(KIN_05), sum(KIN_03), sum(KIN_04), sum(KIN_06) from DAT_JIKKOU").value();
    return budget_totals({job.KIN_02, job.KIN_03, job.KIN_04, job.KIN_05},
                         {sums.at(0).number(), sums.at(1).number(), sums.at(2).number()}, sums.at(3).number());
}

bool has_issued_orders(db::Connection& local) {
    return local.first("select first 1 HT_NO from DAT_JIKKOU where HT_NO > 0").has_value();
}

void renumber_order(WorkDatabase& local, int work_type, const OrderKey& order, int number) {
    if (number == order.number) return;
    db::Values key = key_values(order);
    key.push_back({"KOUSYU", work_type});
    JobWrite write{local};
    for (const char* table : {"DAT_JIKKOU_MEISAI", "DAT_JIKKOU"}) write.update(table, {{"HT_NO", number}}, key);
    write.commit();
}

}  // namespace ordering
