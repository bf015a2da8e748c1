#pragma once

#include <optional>

#include "platform/db/connection.h"
#include "platform/db/rows_version.h"
#include "salesassist/rules/record.h"

// A customer is a row of `MAS_TOKUI`, which all programs read, and a sales record in `DAT_SOVAN_S`.
namespace salesassist {

void ensure_record_columns(db::Connection& shared);

/// Either row may be missing: a customer can come from the customer master, and a record from an import.
struct StoredCustomer {
    int code = 0;
    db::Row master;
    db::Row record;
    /// Of the two rows as read, NULL where one is missing. Every write changes them.
    db::Value master_version, record_version;

    /// The day of the first registration; invalid when it is not known.
    QDate registered() const;
};

StoredCustomer read_customer(db::Connection& shared, int code);
/// The rows of a customer that its registration writes.
std::vector<db::RowSet> customer_rows(int code);
/// In a sheet whose record is empty. Where the sales record has no value, the master's is shown.
void show_record(const StoredCustomer& customer, Sheet& sheet);
/// Only the code and the day of registration.
void show_identity(const StoredCustomer& customer, Sheet& sheet);

/// Writes the sheet's record with this rank, and leaves all other columns alone. Without a code the customer is new.
/// The customer must still be as it was `opened`, if it was: a conflict fails, rather than overwrite another PC's
/// registration unseen. Returns the customer as now stored.
StoredCustomer write_customer(db::Connection& shared, std::optional<int> code, const Sheet& sheet, int rank,
                              const StoredCustomer* opened);

/// Marks both rows as deleted, and removes the plan, the steps and the family. As `write_customer`, a customer that
/// another PC has registered since it was `opened` is refused, rather than deleted with what that PC registered.
void delete_customer(db::Connection& shared, int code, const StoredCustomer* opened);

}  // namespace salesassist
