#pragma once

#include "common/store/code_table.h"

namespace common {

/// `LOOK_SITEN`, the head office and the branches, created or brought up to date.
CodeTable offices(db::Connection& shared);

}  // namespace common
