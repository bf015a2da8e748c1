#pragma once

#include <optional>

#include "common/store/customers.h"
#include "common/store/staff.h"
#include "platform/db/dataset.h"

namespace customercare {

/// The customer whom a search key names beyond doubt: four digits end a telephone number, other digits are a code, and
/// the rest is a reading or a part of the name.
std::optional<common::Customer> only_customer(db::Connection& shared, const QString& key, bool from_start);

struct OtherContacts {
    QString mobile;
    QString mobile_mail;
    QString mail;
};

OtherContacts other_contacts(db::Connection& shared, int customer);

/// The staff names "営業" and "工務".
void declare_job_fields(db::Dataset& jobs, db::Connection& shared);
void open_jobs(db::Dataset& jobs, int customer);

/// Among those who have not left.
std::optional<common::Staff> find_staff(db::Connection& shared, int code, common::Role role);
/// Also of somebody who has left.
std::optional<QString> recorded_staff_name(db::Connection& shared, int code);

}  // namespace customercare
