#include "common/store/sales_results.h"

#include "platform/db/schema.h"
#include "platform/db/transaction.h"

namespace common {
namespace {

const QString staff_table = "salesresults_01";
const QString analysis_table = "salesresults_02";

constexpr int name_length = 20;

/// Customers who are still being courted.
const QString is_active = "(KU_06 < 10 or KU_06 is null or KU_06 between 12 and 19)";

/// Several steps of one customer on one day are one meeting.
const QString meetings = R"(
    select CD_TANTOU_1, count(*) as MENDAN_KAZU, count(distinct T_CD2) as MENDAN_KEN
    from (select distinct r.CD_TANTOU_1, s.T_CD2, s.E_DATE1
          from DAT_E_KOUTEI s join DAT_SOVAN_S r on r.T_CD2 = s.T_CD2
          where s.T_CD2 > 0 and s.E_DATE1 between :CUMULATIVE_START and :MONTH_END and )" +
                         is_active + R"()
    group by CD_TANTOU_1)";

const QString customers = R"(
    select CD_TANTOU_1,
        nullif(count(iif(E_DATE01 between :MONTH_START and :MONTH_END, T_CD2, null)), 0) as SINKI_KAZU,
        count(T_CD2) as RUIKEI_KAZU,
        sum(iif(KU_06 in (5, 15), 1, 0)) as A_KAZU,
        sum(iif(KU_06 in (4, 14), 1, 0)) as B_KAZU,
        sum(iif(KU_06 in (3, 13), 1, 0)) as C_KAZU
    from DAT_SOVAN_S
    where E_DATE04 is null and )" +
                          is_active + R"(
    group by CD_TANTOU_1)";

/// Contracts since the day of a parameter, as the two columns of a prefix.
QString contracts(const QString& prefix, const QString& since) {
    return QString{R"(
        select CD_TANTOU_1, count(T_CD2) as %1KEIYAKU_KAZU,
            sum(coalesce(KIN_05, 0) + coalesce(KIN_06, 0) + coalesce(KIN_07, 0) +
                coalesce(KIN_08, 0) + coalesce(KIN_09, 0) + coalesce(KIN_10, 0)) as %1KEIYAKU_KIN
        from DAT_SOVAN_S
        where E_DATE04 is null and E_DATE03 between :%2 and :MONTH_END
        group by CD_TANTOU_1)"}
        .arg(prefix, since);
}

/// The time to a contract is in months of 31 days, and its amount is the building work alone.
const QString analysis = R"(
    select c.*,
        (select first 1 left(NAME, :NAME_LENGTH) from LOOK_E_KUBUN where CD = c.CD) as NAME,
        (select first 1 left(NAME, :NAME_LENGTH) from LOOK_MENDAN where CD = c.CD2) as NAME2
    from (select coalesce(KU_04, 0) as CD, coalesce(KU_05, 0) as CD2, count(T_CD) as KENSUU, sum(KIN_05) as KINGAKU,
              avg(cast(E_DATE03 - E_DATE01 as double precision)) / 31 as KIKAN
          from DAT_SOVAN_S
          where E_DATE04 is null and E_DATE03 between :MONTH_START and :MONTH_END
          group by 1, 2) c)";

void compute_staff_results(db::Connection& shared, db::Transaction& tx, const db::Values& period) {
    for (const db::Row& staff : shared.rows("select CD, NAME from MAS_SYAIN where E_DATE04 is null order by CD")) {
        tx.insert(staff_table, {{"CD", staff["CD"]},
                                {"NAME", staff["NAME"].text().left(name_length)},
                                {"A_KAZU", 0},
                                {"B_KAZU", 0},
                                {"C_KAZU", 0}});
    }
    for (const QString& sql :
         {meetings, customers, contracts("", "MONTH_START"), contracts("T_", "CUMULATIVE_START")}) {
        for (const db::Row& row : shared.rows(sql, period)) {
            db::Values figures = row.values();
            figures.erase(figures.begin());
            tx.update(staff_table, figures, {{"CD", row["CD_TANTOU_1"]}});
        }
    }
    tx.run("delete from " + staff_table + " where coalesce(T_KEIYAKU_KAZU, 0) = 0 and coalesce(RUIKEI_KAZU, 0) = 0");
}

void empty_tables(db::Transaction& tx) {
    for (const QString& table : {staff_table, analysis_table}) tx.run("delete from " + table);
}

}  // namespace

void reset_sales_results(db::Connection& local) {
    db::ensure_table(local, staff_table, R"(
        CD integer, NAME varchar(20), MENDAN_KAZU integer, MENDAN_KEN integer, SINKI_KAZU integer, RUIKEI_KAZU integer,
        MEIBO_KAZU integer, A_KAZU integer, B_KAZU integer, C_KAZU integer, KEIYAKU_KAZU integer,
        T_KEIYAKU_KAZU integer, KEIYAKU_KIN double precision, T_KEIYAKU_KIN double precision, G_MODE smallint)");
    db::ensure_table(local, analysis_table, R"(
        CD integer, NAME varchar(20), CD2 integer, NAME2 varchar(20), KIKAN double precision, KENSUU integer,
        KINGAKU double precision, X_date01 date, E_DATE01 date, G_MODE smallint)");
    db::Transaction tx{local};
    empty_tables(tx);
    tx.commit();
}

void compute_sales_results(db::Connection& shared, db::Connection& local, const SalesPeriod& period) {
    const db::Values parameters{{"MONTH_START", period.month_start},
                                {"MONTH_END", period.month_end},
                                {"CUMULATIVE_START", period.cumulative_start},
                                {"NAME_LENGTH", name_length}};
    db::Transaction tx{local};
    empty_tables(tx);
    compute_staff_results(shared, tx, parameters);
    for (const db::Row& pair : shared.rows(analysis, parameters)) tx.insert(analysis_table, pair.values());
    tx.commit();
}

void open_staff_results(db::Dataset& list) {
    list.open("select * from " + staff_table + " order by CD");
}

void open_sales_analysis(db::Dataset& list) {
    list.open("select * from " + analysis_table + " order by CD, CD2");
}

}  // namespace common
