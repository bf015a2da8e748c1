#pragma once

#include "platform/db/connection.h"

namespace ordering {

enum class Access { refused, staff, administrator };

/// The login in force, and whether it holds the right of an administrator.
Access check_login(db::Connection& shared);

/// Adds the columns that an older database lacks.
void upgrade_shared_tables(db::Connection& shared);

/// What the company has settled for all its orders.
struct CompanyTerms {
    int closing_day = 31;   ///< 31 is the end of the month.
    int payment_day = 131;  ///< The hundreds are months after the closing, the rest is the day.
    bool uses_work_categories = true;
};

CompanyTerms company_terms(db::Connection& shared);

}  // namespace ordering
