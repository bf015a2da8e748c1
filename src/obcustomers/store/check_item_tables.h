#pragma once

#include <vector>

#include "obcustomers/rules/check_items.h"
#include "platform/db/dataset.h"

namespace obcustomers {

/// `MAS_TENKEN`
std::vector<CheckItem> registered_check_items(db::Connection& shared, int period);
/// What the period's items are at present, read before they are, for `register_check_items`.
db::Value check_items_version(db::Connection& shared, int period);
/// Refused as a conflict when the period's items are no longer of `version`, as when another PC has registered them
/// since this one read them. Gives the version that they are left at.
db::Value register_check_items(db::Connection& shared, int period, const std::vector<CheckItem>& items,
                               const db::Value& version);

// `DISP_OB_TENKEN` in the work database, numbered from 1.

void replace_work_items(db::Connection& local, const std::vector<CheckItem>& items);
std::vector<CheckItem> work_items(db::Connection& local);
void open_work_items(db::Dataset& list);

}  // namespace obcustomers
