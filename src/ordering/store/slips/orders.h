#pragma once

#include <optional>
#include <vector>

#include "ordering/rules/slips/order.h"
#include "ordering/store/work_tables.h"
#include "platform/db/connection.h"

namespace ordering {

struct OrderSelection {
    bool issued = false;  ///< Those that have a number, instead of those that wait for one.
    bool per_work_type = false;
    std::optional<QDate> of_date;
};

/// The loaded job's orders, one for each slip, by trader.
std::vector<Order> read_orders(db::Connection& local, const OrderSelection& selection);

Stages stages_of(const db::Row& budget_row);

/// Above every number that the job has here or in the shared database.
int next_order_number(db::Connection& shared, db::Connection& local, const QString& job_number);

/// Writes a printed slip's number and date into its rows and lines, in both databases or in neither, so that the
/// stamp leaves the job as registered as it was. Fails when another PC has taken the number meanwhile. Returns the
/// version that the job's registered orders have after the stamp, when it changed them.
std::optional<db::Value> stamp_order(db::Connection& shared, WorkDatabase& local, const QString& job_number,
                                     const Order& order, int number, QDate date);

struct Partner {
    QString work_type;
    db::Row trader;  ///< Empty for one that the master lacks.
};

/// A trader once for each of its budget rows, by work type.
std::vector<Partner> read_partners(db::Connection& shared, db::Connection& local);

}  // namespace ordering
