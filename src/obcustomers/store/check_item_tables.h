#pragma once

#include <vector>

#include "obcustomers/rules/check_items.h"
#include "platform/db/dataset.h"

namespace obcustomers {

/// `MAS_TENKEN`
std::vector<CheckItem> registered_check_items(db::Connection& shared, int period);
void register_check_items(db::Connection& shared, int period, const std::vector<CheckItem>& items);

// `DISP_OB_TENKEN` in the work database, numbered from 1.

void replace_work_items(db::Connection& local, const std::vector<CheckItem>& items);
std::vector<CheckItem> work_items(db::Connection& local);
void open_work_items(db::Dataset& list);

}  // namespace obcustomers
