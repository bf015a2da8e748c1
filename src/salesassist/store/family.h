#pragma once

#include "platform/db/dataset.h"

namespace salesassist {

/// The family of the customer on screen, which is edited in the work table `TOKUI_KAZOKU`.
class Family {
public:
    Family(db::Connection& shared, db::Connection& local) : shared_{shared}, local_{local}, members_{local} {}

    db::Dataset& members() { return members_; }

    void ensure_table();
    void clear() { fill({}); }
    void load(int customer);
    /// Joins the transaction that registers the customer. Blank rows are left out.
    void save(int customer);

private:
    void fill(const db::Rows& members);

    db::Connection& shared_;
    db::Connection& local_;
    db::Dataset members_;
};

}  // namespace salesassist
