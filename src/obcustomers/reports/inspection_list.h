#pragma once

#include <functional>

#include "platform/db/dataset.h"
#include "platform/report/document.h"

namespace obcustomers {

/// 定期点検工事一覧表. Tells how many targets' rows it has set.
report::Document inspection_list(const db::Dataset& targets, const std::function<QString(int customer)>& mobile_of,
                                 QDate today, const std::function<void(int set)>& on_target = {});

}  // namespace obcustomers
