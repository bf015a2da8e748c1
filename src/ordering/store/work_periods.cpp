#include "ordering/store/work_periods.h"

#include <cmath>

#include "ordering/store/work_tables.h"
#include "platform/db/transaction.h"

namespace ordering {
namespace {

const QString same_order = "T_CD_2 = :KEY_TRADER and coalesce(HT_NO, 0) = :KEY_NUMBER";
const QString same_work_type = " and coalesce(KOUSYU, 0) = :KEY_WORK_TYPE";
const QString same_date = " and H_DATE is not distinct from :KEY_DATE";

/// Returns the number of rows changed: a row that holds the values already is left alone.
int update(JobWrite& write, const QString& table, db::Values values, const QString& condition, const db::Row& row) {
    if (values.empty()) return 0;
    QStringList differs;
    for (const db::NamedValue& value : values) differs << value.name + " is distinct from :" + value.name;
    const QString sql = db::update_statement(table, values, condition + " and (" + differs.join(" or ") + ")");
    const OrderKey key = order_key_of(row);
    values.insert(values.end(), {{"KEY_TRADER", key.trader},
                                 {"KEY_NUMBER", key.number},
                                 {"KEY_DATE", key.date},
                                 {"KEY_WORK_TYPE", row["KOUSYU"].integer()}});
    return write.run(sql, values);
}

}  // namespace

void store_stages(WorkDatabase& local, const db::Row& budget_row, const db::Values& values, bool amount_entered,
                  bool in_breakdown) {
    const QString condition = same_order + same_work_type + same_date;
    db::Values of_job = values;
    if (!amount_entered) {
        const QString first_amount = stage_columns()[0].amount;
        std::erase_if(of_job, [&](const db::NamedValue& value) { return value.name == first_amount; });
        of_job.push_back({first_amount, std::round(budget_row["KIN_04"].number())});
    }

    JobWrite write{local};
    update(write, "DAT_JIKKOU", of_job, condition, budget_row);
    if (in_breakdown) {
        update(write, "DAT_JIKKOU2", values, condition, budget_row);
        // The rows from which rebuilt ones get their stages back are a copy, which changes nothing by itself.
        write.tx.run("delete from DAT_JIKKOU3");
        write.tx.run("insert into DAT_JIKKOU3 select * from DAT_JIKKOU2 where KOUSYU = :CD",
                     {{"CD", budget_row["KOUSYU"]}});
    }
    write.commit();
}

void reset_stages(WorkDatabase& local, const db::Row& budget_row, bool in_breakdown) {
    db::Values nulls;
    for (const QString& column : work_period_columns()) nulls.push_back({column, db::null});

    JobWrite write{local};
    if (in_breakdown) {
        for (const char* table : {"DAT_JIKKOU2", "DAT_JIKKOU3"}) update(write, table, nulls, same_order, budget_row);
    } else {
        update(write, "DAT_JIKKOU", nulls, same_order + same_work_type, budget_row);
    }
    write.commit();
}

std::pair<QDate, QDate> registered_work_period(db::Connection& shared, const QString& job_number) {
    const db::Row period = *shared.first(
        "select min(S_DATE_0) as S_DATE_0, max(E_DATE_0) as E_DATE_0 from DAT_JIKKOU "
        "where K_NO = :K_NO and S_DATE_0 is not null",
        {{"K_NO", job_number}});
    return {period["S_DATE_0"].date(), period["E_DATE_0"].date()};
}

}  // namespace ordering
