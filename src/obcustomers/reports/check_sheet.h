#pragma once

#include <vector>

#include "obcustomers/rules/check_items.h"
#include "platform/db/dataset.h"
#include "platform/report/document.h"

namespace obcustomers {

/// 定期点検訪問チェックシート: what the visitor takes to one house.
report::Document check_sheet(const db::Record& job, const QString& mobile, const std::vector<CheckItem>& items);

}  // namespace obcustomers
