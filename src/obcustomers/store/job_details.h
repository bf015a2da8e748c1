#pragma once

#include "platform/db/dataset.h"

namespace obcustomers {

/// How else a customer can be reached, as the customer master has it now.
struct CustomerContacts {
    QString mobile;
    QString mobile_mail;
    QString mail;
};

CustomerContacts customer_contacts(db::Connection& shared, int customer);

/// The latest completion first.
void open_customer_jobs(db::Dataset& list, int customer);

enum class TraderSource { purchases, payments, orders };
void open_job_traders(db::Dataset& list, const QString& job, TraderSource source);

}  // namespace obcustomers
