#include "obcustomers/store/job_details.h"

#include "platform/db/query.h"

namespace obcustomers {

CustomerContacts customer_contacts(db::Connection& shared, int customer) {
    const db::Row row =
        shared.first("select BIKOU_02, BIKOU_03, BIKOU_04 from MAS_TOKUI where T_CD = :T_CD", {{"T_CD", customer}})
            .value_or(db::Row{});
    return {row["BIKOU_02"].text(), row["BIKOU_03"].text(), row["BIKOU_04"].text()};
}

void open_customer_jobs(db::Dataset& list, int customer) {
    db::Query{"select X_DATE07, K_NO, K_NAME1, KIN_05 from DAT_KOUJI"}
        .where("E_DATE04 is null and T_CD_1 = :T_CD", {{"T_CD", customer}})
        .order_by("X_DATE07 desc")
        .open(list);
}

void open_job_traders(db::Dataset& list, const QString& job, TraderSource source) {
    const QString lines = source == TraderSource::orders ? "KOUSYU as KU_KOUSYU, T_CD_2 from DAT_JIKKOU"
                                                         : "KU_KOUSYU, T_CD_2 from DAT_MEISAI03";
    list.close();
    list.open(
        R"(select (select first 1 NAME01 from MAS_KOUSYU_02 where BL_KUBUN * 100 + BM_KUBUN = a.KU_KOUSYU) as NAME01,
                     (select first 1 T_NAME01 from MAS_SIIRE where T_CD = a.T_CD_2) as T_NAME01
                 from (select distinct )" +
            lines + R"( where E_DATE04 is null and K_NO = :K_NO) a
                 order by a.KU_KOUSYU, a.T_CD_2)",
        {{"K_NO", job}});
}

}  // namespace obcustomers
