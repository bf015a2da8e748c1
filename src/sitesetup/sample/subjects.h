#pragma once

#include <QDate>

#include "platform/db/transaction.h"

// The sample, one file per subject. A subject may read what those before it have written.
namespace sitesetup::sample {

struct Books {
    db::Connection& shared;
    db::Transaction& tx;
    QDate today;
};

void add_company(const Books& books);
void add_codes(const Books& books);
void add_calendar(const Books& books);
void add_staff(const Books& books);
void add_traders(const Books& books);
void add_materials(const Books& books);
void add_customers(const Books& books);
void add_estimates(const Books& books);
void add_jobs(const Books& books);
void add_sales(const Books& books);
void add_orders(const Books& books);
void add_schedules(const Books& books);
void add_after_care(const Books& books);

db::Value staff_name(const Books& books, const db::Value& code);
db::Value trader_short_name(const Books& books, int code);

/// Codes of `MAS_SYAIN`.
enum class Staff { president = 1, salesperson, estimator, site_manager, second_site_manager, receptionist, retired };

/// Codes of `LOOK_SITEN`.
enum class Office { head = 1, branch };

}  // namespace sitesetup::sample
