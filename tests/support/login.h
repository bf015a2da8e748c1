#pragma once

#include "support/site.h"

namespace test {

/// Writes the login file of a test site's administrator into the working folder.
void log_in(db::Connection& shared);

}  // namespace test
