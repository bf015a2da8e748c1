#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace common {

/// By code. An office without any account items gets one for each range first.
void open_account_items(db::Connection& shared, db::Dataset& list);

}  // namespace common
