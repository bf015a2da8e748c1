#pragma once

#include "platform/db/connection.h"

namespace sitesetup {

/// Adds the books of a far bigger company to the sample's, for benchmarks. Customers, traders and estimates are
/// numbered from 1001 and jobs from "100001". large.sql says what there is.
void add_large(db::Connection& shared);

}  // namespace sitesetup
