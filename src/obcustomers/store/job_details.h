#pragma once

#include <QHash>
#include <vector>

#include "platform/db/dataset.h"

namespace obcustomers {

/// How else a customer can be reached, as the customer master has it now.
struct CustomerContacts {
    QString mobile;
    QString mobile_mail;
    QString mail;
};

CustomerContacts customer_contacts(db::Connection& shared, int customer);
/// The mobile numbers of those customers that have one, read at once for a long list.
QHash<int, QString> customer_mobiles(db::Connection& shared, const std::vector<int>& customers);

/// The latest completion first.
void open_customer_jobs(db::Dataset& list, int customer);

enum class TraderSource { purchases, payments, orders };
void open_job_traders(db::Dataset& list, const QString& job, TraderSource source);

}  // namespace obcustomers
