#pragma once

#include "platform/db/connection.h"
#include "sitesetup/first_rows.h"

namespace sitesetup {

/// Creates the site's own account on the server of `shared`, which must be attached as the server's administrator,
/// with a new random password. It may do what the programs do to the site's database, including adding the tables and
/// columns that a newer version needs, but it cannot drop the database, its tables or its generators, nor touch the
/// accounts. The name is "HOLVENTA", or "HOLVENTA2" and so on when the server has that already.
Login create_site_account(db::Connection& shared);

}  // namespace sitesetup
