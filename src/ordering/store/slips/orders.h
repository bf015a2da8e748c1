#pragma once

#include <optional>
#include <span>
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

/// The stamps of the slips of one print, given in turn: each writes a printed slip's number and date into its rows and
/// lines, in both databases or in neither, so that the stamp leaves the job as registered as it was. The job's
/// registered orders are to be as this PC called them up, of version `called_up` (unknown for orders from elsewhere).
class OrderStamps {
public:
    OrderStamps(db::Connection& shared, WorkDatabase& local, const QString& job_number,
                std::optional<db::Value> called_up);

    /// Fails when another PC has taken the number meanwhile, or, at the first stamp and before it writes anything,
    /// when another PC has changed the job's orders since they were called up. Should the answer to its commit be
    /// lost while the shared database cannot be reached, it fails as `db::Error::Kind::unsettled`, and the work tables
    /// keep the stamp.
    void stamp(const Order& order, int number, QDate date);
    /// The version that the job's next registration must find, read once after the last stamp: the stamps' own, or
    /// the one called up when another PC changed the orders meanwhile, so that the registration refuses them.
    std::optional<db::Value> version_after();
    /// The versions of this PC's stamps that the job's orders may hold, for a print that breaks off before
    /// `version_after` can read.
    std::span<const db::Value> own() const { return own_; }

private:
    db::Connection& shared_;
    WorkDatabase& local_;
    QString job_number_;
    std::optional<db::Value> called_up_;
    bool checked_ = false;
    /// The versions that this PC's stamps gave the rows they wrote: this print's, after those of stamps before it that
    /// were not read back.
    std::vector<db::Value> own_;
};

struct Partner {
    QString work_type;
    db::Row trader;  ///< Empty for one that the master lacks.
};

/// A trader once for each of its budget rows, by work type.
std::vector<Partner> read_partners(db::Connection& shared, db::Connection& local);

}  // namespace ordering
