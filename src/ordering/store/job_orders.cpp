#include "ordering/store/job_orders.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <vector>

#include "ordering/store/budget_rows.h"
#include "ordering/store/masters.h"
#include "ordering/store/work_tables.h"
#include "platform/db/rows_version.h"
#include "platform/system/clock.h"
#include "platform/system/programs.h"
#include "platform/text/failure.h"

namespace ordering {
namespace {

constexpr int most_attempts = 4;
/// Above the place of any line, however many a work type has.
constexpr int place_of_discount = 999999;
constexpr int branch_office = 2;
constexpr int days_deleted_rows_stay = 31;

/// Repeats a whole transaction after a failure that may pass: another PC writing the same rows, and, for a read, a
/// broken line. A registration that the line broke off is told as it is, that nothing of it was registered; its next
/// try is the user's, who then hears whether the server is there.
enum class Retry { conflicts, conflicts_and_lost_connections };
void with_retries(Retry retry, const std::function<void()>& transaction) {
    for (int attempt = 1;; ++attempt) {
        try {
            return transaction();
        } catch (const db::Error& error) {
            using enum db::Error::Kind;
            const bool passes = error.kind() == conflict ||
                                (error.kind() == lost_connection && retry == Retry::conflicts_and_lost_connections);
            if (attempt == most_attempts || !passes) throw;
        }
    }
}

/// What the shared table keeps of a budget row.
QString registered_columns() {
    return "KOUSYU, T_CD_2, H_DATE, HT_NO, Y_DATE, KIN_03, KIN_04, KIN_05, KIN_06, TAX_KU, TAX_RATE, " +
           work_period_columns().join(", ");
}

db::Rows registered_lines(db::Connection& shared, const QString& job_number) {
    return shared.rows(R"(
        select L_KUBUN, M_KUBUN, S_KUBUN, KAMOKU, T_NAME01, T_NAME02, T_NAME03, B_CD, TAN, J_KAZU,
               KIN_01, KIN_02, KIN_03, KIN_04, KIN_05, T_CD_2, HT_NO, H_DATE, Y_DATE
        from DAT_JIKKOU_MEISAI
        where K_NO = :K_NO and E_DATE04 is null and L_KUBUN >= 0 and M_KUBUN >= 0
          and (KAMOKU <> :FREE_LINE or T_CD_2 > 0 or KIN_01 <> 0 or KIN_03 <> 0 or KIN_05 <> 0)
        order by L_KUBUN, M_KUBUN, S_KUBUN)",
                       {{"K_NO", job_number}, {"FREE_LINE", line_kind::free}});
}

void copy_orders(db::Connection& shared, WorkDatabase& local, JobWrite& write, const QString& job_number,
                 const RowProgress& progress) {
    db::Rows orders = shared.rows("select " + registered_columns() +
                                      " from DAT_JIKKOU where K_NO = :K_NO and E_DATE04 is null"
                                      " order by KOUSYU, T_CD_2",
                                  {{"K_NO", job_number}});
    const QHash<int, QString> work_types = work_type_names(local);
    QHash<int, QString> traders;

    for (db::Row& order : orders) {
        for (const char* code : {"KOUSYU", "T_CD_2", "HT_NO", "TAX_KU"}) order.set(code, order[code].integer());
        for (const char* amount : {"KIN_03", "KIN_04", "KIN_05", "KIN_06"}) order.set(amount, order[amount].number());
        const int trader = order["T_CD_2"].integer();
        if (!traders.contains(trader)) traders[trader] = short_trader_name(listed_trader_name(local, trader));

        db::Values values = order.values();
        values.push_back({"KOUSYUMEI", db::null_if_empty(work_types.value(order["KOUSYU"].integer()))});
        values.push_back({"S_NAME", db::null_if_empty(traders[trader])});
        write.insert("DAT_JIKKOU", values);
    }

    // Lines are counted down from the last, as loads have always counted them: of lines that share a place, the
    // breakdown, which goes by place and then counter, shows the later first. A discount line goes below every other
    // line of its work type, whatever place it was registered with.
    // A trader's lines go in side by side, so that stamping its order rewrites the few pages that hold them, and not
    // every page of a job whose traders share its work types.
    const db::Rows lines = registered_lines(shared, job_number);
    std::vector<int> by_trader(lines.size());
    std::iota(by_trader.begin(), by_trader.end(), 0);
    std::ranges::stable_sort(by_trader, {}, [&](int i) { return lines[i]["T_CD_2"].integer(); });
    RowCount written{progress, std::ssize(lines)};
    for (const int i : by_trader) {
        OrderLine line = zero_filled(line_of(lines[i]));
        if (line.is_discount()) line.place = place_of_discount;
        line.trader_name = traders.value(line.order.trader);
        insert_registered_line(write, line, lines[i]["Y_DATE"].date(), static_cast<int>(lines.size()) - i);
        written.count();
    }
    tidy_budget(write);
}

/// Lines that agree in all they say are registered once.
db::Rows lines_to_register(db::Connection& local) {
    const QString columns =
        "L_KUBUN, M_KUBUN, KAMOKU, T_NAME01, T_NAME02, T_NAME03, J_KAZU, KIN_01, KIN_02, KIN_03, KIN_04, KIN_05, "
        "TAN, H_DATE, B_CD, T_CD_2, HT_NO";
    return local.rows(
        QString{"select %1, min(S_KUBUN) as S_KUBUN from DAT_JIKKOU_MEISAI group by %1"
                " order by L_KUBUN, M_KUBUN, min(S_KUBUN)"}
            .arg(columns));
}

void insert_for_job(db::Transaction& tx, const QString& table, const db::Rows& rows, const QString& job_number,
                    RowCount& written) {
    for (const db::Row& row : rows) {
        db::Values values = row.values();
        values.push_back({"K_NO", job_number});
        tx.insert(table, values);
        written.count();
    }
}

/// Housekeeping for all jobs, which whoever registers does on the way.
void remove_leftovers(db::Transaction& tx) {
    tx.run(
        "delete from DAT_JIKKOU_MEISAI"
        " where KAMOKU = :FREE_LINE and T_CD_2 = 0 and KIN_01 = 0 and KIN_03 = 0 and KIN_05 = 0",
        {{"FREE_LINE", line_kind::free}});
    tx.run("delete from DAT_JIKKOU where E_DATE04 <= :LAST_DAY",
           {{"LAST_DAY", sys::today().addDays(-days_deleted_rows_stay)}});
}

void update_job(db::Connection& shared, const QString& job_number, db::Values values) {
    values.push_back({"PC_NAME", sys::computer_name()});
    db::Transaction tx{shared};
    tx.update("DAT_KOUJI", values, {{"K_NO", job_number}});
    tx.commit();
}

/// What a registration of the job's orders writes.
std::vector<db::RowSet> orders_of(const QString& job_number) {
    return {{"DAT_JIKKOU", "K_NO = :K_NO", {{"K_NO", job_number}}},
            {"DAT_JIKKOU_MEISAI", "K_NO = :K_NO", {{"K_NO", job_number}}}};
}

}  // namespace

db::Value load_orders(db::Connection& source, WorkDatabase& local, const QString& job_number, OrderSource kind,
                      const RowProgress& progress) {
    db::Value version;
    with_retries(Retry::conflicts_and_lost_connections, [&] {
        version = orders_version(source, job_number);
        JobWrite write{local};
        copy_work_types(source, local);
        empty_work_tables(write);
        if (!job_number.isEmpty()) copy_orders(source, local, write, job_number, progress);
        write.commit();
    });
    // Orders from elsewhere are meant to replace the shared database's, and are the change that their rows made.
    if (kind == OrderSource::registered || job_number.isEmpty()) local.report_registered();
    return version;
}

db::Value orders_version(db::Connection& shared, const QString& job_number) {
    return shared.value(R"(
        select max(VERSION) from (
            select max(RDB$RECORD_VERSION) as VERSION from DAT_JIKKOU where K_NO = :K_NO
            union all select max(RDB$RECORD_VERSION) from DAT_JIKKOU_MEISAI where K_NO = :K_NO))",
                        {{"K_NO", job_number}});
}

OrdersSince orders_since(db::Connection& shared, const QString& job_number, const db::Value& base,
                         std::span<const db::Value> own) {
    db::Values values{{"K_NO", job_number}, {"BASE", base.is_null() ? 0 : base.big_integer()}};
    QStringList own_versions;
    for (const db::Value& version : own) {
        own_versions << ":OWN_" + QString::number(own_versions.size());
        values.push_back({own_versions.back().mid(1), version});
    }
    const QString foreign =
        "RDB$RECORD_VERSION > :BASE" +
        (own.empty() ? QString{} : " and RDB$RECORD_VERSION not in (" + own_versions.join(", ") + ")");
    const QString of_table =
        "select max(RDB$RECORD_VERSION) as VERSION, count(iif(%1, 1, null)) as FOREIGN_ROWS "
        "from %2 where K_NO = :K_NO";
    const auto of = [&](const QString& table) { return of_table.arg(foreign, table); };
    const db::Row since = *shared.first("select max(VERSION) as VERSION, sum(FOREIGN_ROWS) as FOREIGN_ROWS from (" +
                                            of("DAT_JIKKOU") + " union all " + of("DAT_JIKKOU_MEISAI") + ")",
                                        values);
    return {since["VERSION"], since["FOREIGN_ROWS"].integer()};
}

bool are_own_stamps(db::Connection& shared, const WorkDatabase& local, const QString& job_number,
                    const db::Value& base) {
    return !local.unread_stamps().empty() &&
           orders_since(shared, job_number, base, local.unread_stamps()).foreign_rows == 0;
}

bool is_own_lost_registration(db::Connection& shared, const QString& job_number) {
    return db::are_own(shared, orders_of(job_number));
}

db::Value register_orders(db::Connection& shared, WorkDatabase& local, const QString& job_number, bool by_branch_office,
                          const std::optional<db::Value>& loaded, const RowProgress& progress) {
    db::Value registered;
    const db::Rows orders = local.rows("select " + registered_columns() + " from DAT_JIKKOU order by KOUSYU, T_CD_2");
    db::Rows lines = lines_to_register(local);
    for (int place = 0; db::Row & line : lines) line.set("S_KUBUN", ++place);

    with_retries(Retry::conflicts, [&] {
        const db::Values job{{"K_NO", job_number}};
        db::Transaction tx{shared};
        // This comes first: it holds the job's row, so that two PCs which register one job take turns.
        tx.update("DAT_KOUJI", {{"SITEN_NO1", by_branch_office ? branch_office : db::null}}, job);
        // As this PC's own registration or stamps left them, whose versions were not read back, they are no other PC's.
        if (loaded) {
            const db::Value now = orders_version(shared, job_number);
            if (now != *loaded && !are_own_stamps(shared, local, job_number, *loaded) &&
                !is_own_lost_registration(shared, job_number)) {
                throw Failure{orders_changed_elsewhere};
            }
        }
        tx.run("delete from DAT_JIKKOU where K_NO = :K_NO", job);
        tx.run("delete from DAT_JIKKOU_MEISAI where K_NO = :K_NO", job);
        remove_leftovers(tx);
        RowCount written{progress, std::ssize(orders) + std::ssize(lines)};
        insert_for_job(tx, "DAT_JIKKOU", orders, job_number, written);
        insert_for_job(tx, "DAT_JIKKOU_MEISAI", lines, job_number, written);
        registered = orders_version(shared, job_number);
        tx.commit(orders_of(job_number));
    });
    local.report_registered();
    return registered;
}

void merge_repeated_lines(db::Connection& shared, WorkDatabase& local, const QString& job_number,
                          const RowProgress& progress) {
    const db::Rows registered = shared.rows(R"(
        select distinct CD_SITEN, L_KUBUN, M_KUBUN, S_KUBUN, KAMOKU, T_NAME01, T_NAME02, T_NAME03, J_KAZU, M_KAZU,
               KIN_01, KIN_02, KIN_03, KIN_04, KIN_05, KIN_06, TAX_KU, TAN, Y_DATE, H_DATE, HT_NO, G_MODE, B_CD,
               T_CD_2, KU_TUIKA, E_DATE01, E_DATE02, E_DATE03, KU_KAMOKU_M
        from DAT_JIKKOU_MEISAI where K_NO = :K_NO and L_KUBUN > 0
        order by L_KUBUN, M_KUBUN, S_KUBUN, H_DATE, HT_NO, T_CD_2)",
                                            {{"K_NO", job_number}});
    JobWrite write{local};
    RowCount merged{progress, std::ssize(registered)};
    for (int counter = 0; const db::Row& row : registered) {
        const OrderLine line = without_empty_texts(zero_filled(line_of(row)));
        write.run(R"(delete from DAT_JIKKOU_MEISAI
                  where L_KUBUN = :L_KUBUN and KIN_05 = :KIN_05 and T_NAME01 is not distinct from :T_NAME01
                    and T_NAME02 is not distinct from :T_NAME02 and TAN is not distinct from :TAN)",
                  line_values(line));
        insert_registered_line(write, line, row["Y_DATE"].date(), ++counter);
        merged.count();
    }
    for (const db::Row& trader :
         local.rows("select distinct T_CD_2, S_NAME from DAT_JIKKOU where T_CD_2 > 0 order by T_CD_2, S_NAME")) {
        // The lines only take up the names that their budget rows show already.
        write.tx.run("update DAT_JIKKOU_MEISAI set S_NAME = :S_NAME where T_CD_2 = :T_CD_2", trader.values());
    }
    write.commit();
}

void set_planned_date(db::Connection& shared, const QString& job_number, PlannedDate which, QDate date) {
    update_job(shared, job_number, {{"X_DATE0" + QString::number(static_cast<int>(which)), date}});
}

void set_job_staff(db::Connection& shared, const QString& job_number, JobStaff role, int code, const QString& name) {
    const QString number = QString::number(static_cast<int>(role));
    update_job(shared, job_number, {{"TANTOU_CD" + number, code}, {"TANTOU_NAME0" + number, name}});
}

}  // namespace ordering
