#pragma once

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/query.h"
#include "platform/system/spool.h"

namespace salesassist {

/// The groups of ranks that the customer list can show.
QStringList status_names();

/// A salesperson or a sales category of 0 is any.
struct ListFilter {
    int status = 0;  ///< A position in `status_names`.
    int salesperson = 0;
    int sales_category = 0;
    std::optional<int> meeting_category;
};

db::Query customer_list(const ListFilter& filter);
/// How many customers the list of the filter has.
int count_customers(db::Connection& shared, const ListFilter& filter);

/// A missing date leaves that end open.
struct Period {
    QDate from;
    QDate to;
};

/// The customers with steps that are planned or done in the period, and those steps of one of them.
db::Query scheduled_customers(const Period& period, int salesperson);
db::Query scheduled_steps(const Period& period, int customer);

struct AddressLabel {
    QString postal_code;
    QString address;
    QString building;  ///< The second line of the address.
    QString name;
    QString code;
};

struct LabelPair {
    AddressLabel left;
    AddressLabel right;
};

/// The rows of labels as they were written, each taken once, in their order. They wait in a file, so that the labels
/// of a list of any length take no more memory than those of a short one.
class WrittenLabels {
public:
    size_t size() const { return size_; }
    void add(const LabelPair& pair);
    /// Throws `Failure` past the last.
    LabelPair take();

private:
    sys::Spool texts_;
    size_t size_ = 0;
};

/// Creates or empties the work table `ATENA`.
void clear_labels(db::Connection& local);
/// Copies a customer list into it, two labels to a row, and returns the rows. The list's rows are let go of as they are
/// copied. `on_customer` is told how many customers have been copied so far.
WrittenLabels write_labels(db::Connection& local, db::Dataset& customers,
                           const std::function<void(int copied)>& on_customer = {});

}  // namespace salesassist
