#pragma once

#include "platform/db/connection.h"
#include "sitesetup/first_rows.h"

namespace sitesetup {

/// The sample's president, staff member 1, who holds every right.
inline const Login sample_login{"demo", "demo"};

/// Adds an invented house builder, as its books stand today.
void add_sample(db::Connection& shared);

}  // namespace sitesetup
