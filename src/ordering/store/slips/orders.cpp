#include "ordering/store/slips/orders.h"

#include <algorithm>
#include <map>

#include "common/store/traders.h"
#include "ordering/store/job_orders.h"
#include "ordering/store/work_tables.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/failure.h"

namespace ordering {
namespace {

db::Rows selected_rows(db::Connection& local, const QString& table, const OrderSelection& selection,
                       const QString& order) {
    db::Query query{"select * from " + table};
    query.where("T_CD_2 > 0").where(selection.issued ? "HT_NO > 0" : "coalesce(HT_NO, 0) = 0").order_by(order);
    if (selection.of_date) query.where("H_DATE = :H_DATE", {{"H_DATE", *selection.of_date}});
    return query.rows(local);
}

void add_budget_row(Order& order, const db::Row& row) {
    order.stages = order.works.empty() ? stages_of(row) : Stages{};
    order.design_budget += row["KIN_05"].number();
    order.execution_budget += row["KIN_03"].number();
    order.amount += row["KIN_04"].number();
    order.start = std::max(order.start, row["S_DATE_0"].date());
    order.end = std::max(order.end, row["E_DATE_0"].date());
    order.works.push_back({.work_type = row["KOUSYU"].integer(),
                           .name = row["KOUSYUMEI"].text(),
                           .start = row["S_DATE_0"].date(),
                           .end = row["E_DATE_0"].date(),
                           .execution_budget = row["KIN_03"].number(),
                           .amount = row["KIN_04"].optional_number()});
}

Order new_order(db::Connection& local, const db::Row& row, std::optional<int> work_type) {
    const OrderKey key = order_key_of(row);
    const db::Row trader =
        local.first("select KU_TAX, KU_TAX_K from GYOUSYA_LIST where T_CD_2 = :CD", {{"CD", key.trader}})
            .value_or(db::Row{});
    return {.key = key,
            .work_type = work_type,
            .trader_name = row["S_NAME"].text(),
            .tax_kind = static_cast<TaxKind>(trader["KU_TAX"].integer()),
            .tax_rounding = trader["KU_TAX_K"].integer()};
}

/// An issued order is known by its number, and the others by their date.
void add_line(Order& order, const OrderLine& line) {
    if (order.key.number != line.order.number || (!order.key.is_ordered() && order.key.date != line.order.date)) return;
    const int code = line.work_type.code();
    if (order.work_type.value_or(code) != code) return;

    // The stamp reaches every line of the order, so the slip shows even those whose work type has no budget row.
    auto work = std::ranges::lower_bound(order.works, code, {}, &OrderedWork::work_type);
    if (work == order.works.end() || work->work_type != code) {
        work = order.works.insert(work, {.work_type = code, .has_budget_row = false});
    }
    work->lines.push_back(line);
}

int highest_number(db::Connection& shared, const QString& job_number) {
    return shared
        .value("select max(HT_NO) from DAT_JIKKOU where K_NO = :K_NO and E_DATE04 is null", {{"K_NO", job_number}})
        .integer();
}

}  // namespace

Stages stages_of(const db::Row& budget_row) {
    Stages stages;
    for (int i = 0; i < stages_per_order; ++i) {
        const StageColumns& columns = stage_columns()[i];
        stages[i] = {budget_row[columns.name].text(), budget_row[columns.start].date(), budget_row[columns.end].date(),
                     budget_row[columns.amount].optional_number()};
    }
    return stages;
}

std::vector<Order> read_orders(db::Connection& local, const OrderSelection& selection) {
    std::map<int, std::vector<Order>> by_trader;
    for (const db::Row& row : selected_rows(local, "DAT_JIKKOU", selection, "coalesce(HT_NO, 0), KOUSYU, H_DATE")) {
        const OrderKey key = order_key_of(row);
        const auto work_type =
            selection.per_work_type && !selection.issued ? std::optional{row["KOUSYU"].integer()} : std::nullopt;
        std::vector<Order>& orders = by_trader[key.trader];
        const auto known = std::ranges::find_if(
            orders, [&](const Order& order) { return order.key == key && order.work_type == work_type; });
        add_budget_row(known != orders.end() ? *known : orders.emplace_back(new_order(local, row, work_type)), row);
    }
    const QString discount_last = QString{"iif(KAMOKU = %1, 1, 0), S_KUBUN, CNT"}.arg(line_kind::discount);
    for (const db::Row& row : selected_rows(local, "DAT_JIKKOU_MEISAI", selection, discount_last)) {
        const OrderLine line = line_of(row);
        for (Order& order : by_trader[line.order.trader]) add_line(order, line);
    }

    std::vector<Order> all;
    for (auto& [trader, orders] : by_trader) std::ranges::move(orders, std::back_inserter(all));
    return all;
}

int next_order_number(db::Connection& shared, db::Connection& local, const QString& job_number) {
    return std::max(local.value("select max(HT_NO) from DAT_JIKKOU").integer(), highest_number(shared, job_number)) + 1;
}

OrderStamps::OrderStamps(db::Connection& shared, WorkDatabase& local, const QString& job_number,
                         std::optional<db::Value> called_up)
    : shared_{shared}, local_{local}, job_number_{job_number}, called_up_{std::move(called_up)} {}

void OrderStamps::stamp(const Order& order, int number, QDate date) {
    const db::Values values{{"NEW_DATE", date},           {"NEW_HT_NO", number},      {"K_NO", job_number_},
                            {"T_CD_2", order.key.trader}, {"H_DATE", order.key.date}, {"KOUSYU", order.work_type}};
    const auto stamp = [&](db::Transaction& tx, const QString& of_job, bool undoing = false) {
        int changed = 0;
        for (const auto& [table, work_type] :
             {std::pair{"DAT_JIKKOU", "KOUSYU"}, {"DAT_JIKKOU_MEISAI", "L_KUBUN * 100 + M_KUBUN"}}) {
            const QString change = undoing
                                       ? "update %1 set H_DATE = :H_DATE, HT_NO = 0 where T_CD_2 = :T_CD_2 "
                                         "and H_DATE is not distinct from :NEW_DATE and HT_NO = :NEW_HT_NO"
                                       : "update %1 set H_DATE = :NEW_DATE, HT_NO = :NEW_HT_NO where T_CD_2 = "
                                         ":T_CD_2 and H_DATE is not distinct from :H_DATE and coalesce(HT_NO, 0) = 0";
            changed += tx.run(change.arg(table) + of_job +
                                  (order.work_type ? QString{" and coalesce(%1, 0) = :KOUSYU"}.arg(work_type) : ""),
                              values);
        }
        return changed;
    };

    db::Transaction shared_tx{shared_};
    // Holding the job's row keeps another PC from stamping between the check and the commit.
    const db::RowSet job_row{"DAT_KOUJI", "K_NO = :K_NO", {{"K_NO", job_number_}}};
    shared_tx.run("update DAT_KOUJI set K_NO = K_NO where " + job_row.condition, job_row.values);
    if (highest_number(shared_, job_number_) >= number) {
        throw Failure{"この発注番号は他のパソコンで使われました。もう一度印刷してください。"};
    }
    // Once, for the whole print: another PC's change since the call-up is refused before anything is stamped, as the
    // stamps would otherwise carry it into the version that the next registration expects. Stamps of this PC before
    // the print whose versions were not read back, as the print broke off or the answer was lost, are no other PC's;
    // nor is a registration of this PC whose answer was lost, which left every row of the job of its own version.
    if (called_up_ && !checked_) {
        if (const db::Value now = orders_version(shared_, job_number_); now != *called_up_) {
            if (are_own_stamps(shared_, local_, job_number_, *called_up_)) {
                own_ = local_.unread_stamps();
            } else if (is_own_lost_registration(shared_, job_number_)) {
                own_ = {now};
            } else {
                throw Failure{orders_changed_elsewhere};
            }
        }
        checked_ = true;
    }
    // A row keeps the number of the transaction that wrote it last as its version, so the rows stamped here have this
    // one's: the newest version of the job, unless another PC wrote its orders meanwhile, which the next registration
    // then refuses. Without a stamped row the version stays as it was.
    std::optional<db::Value> version;
    if (stamp(shared_tx, " and K_NO = :K_NO") > 0) {
        version = shared_.value("select current_transaction from rdb$database");
    }
    // The two databases cannot commit as one. The work tables go first, since only this PC reads them: if the shared
    // database then fails, their stamp is taken back, and the order waits in both. Either way the work tables keep in
    // step with the shared ones, which is no change of the job.
    const auto stamp_here = [&](bool undoing) {
        JobWrite write{local_};
        stamp(write.tx, {}, undoing);
        write.commit();
    };
    stamp_here(false);
    try {
        // Should the answer be lost, the job's row tells whether the stamp is stored: it costs one row to read, where
        // the job's orders would cost all their lines at each trader's stamp.
        shared_tx.commit({&job_row, 1});
    } catch (const db::Error& error) {
        // Perhaps stored: the work tables keep the stamp, as the slip printed it, and the job's next registration
        // stores it if it is not.
        if (error.kind() != db::Error::Kind::unsettled) {
            stamp_here(true);
        } else if (version) {
            local_.report_lost_stamp(*version);
        } else {
            local_.report_unregistered();
        }
        throw;
    }
    if (version) own_.push_back(*version);
}

std::optional<db::Value> OrderStamps::version_after() {
    if (!called_up_ || own_.empty()) return called_up_;
    // A row of a version newer than the one called up, and of none of this PC's stamps, is another PC's change
    // meanwhile.
    const OrdersSince after = orders_since(shared_, job_number_, *called_up_, own_);
    return after.foreign_rows > 0 ? called_up_ : std::optional{after.version};
}

std::vector<Partner> read_partners(db::Connection& shared, db::Connection& local) {
    std::vector<Partner> partners;
    for (const db::Row& row :
         local.rows("select KOUSYUMEI, T_CD_2 from DAT_JIKKOU where T_CD_2 > 0 order by KOUSYU, T_CD_2")) {
        partners.push_back(
            {row["KOUSYUMEI"].text(), common::find_trader(shared, row["T_CD_2"].integer()).value_or(db::Row{})});
    }
    return partners;
}

}  // namespace ordering
