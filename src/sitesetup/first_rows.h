#pragma once

#include <QString>

#include "platform/db/connection.h"

namespace sitesetup {

struct Login {
    QString id;
    QString password;
};

/// Out of the way of the codes that a company gives its staff.
inline constexpr int administrator_code = 999;

/// The columns of `MAS_SYAIN` for a login that holds every right.
db::Values login_with_all_rights(const Login& login);

/// What no site works without and no program can enter: an administrator, the tax rates and the customer ranks.
void add_first_rows(db::Connection& shared, const Login& administrator);

}  // namespace sitesetup
