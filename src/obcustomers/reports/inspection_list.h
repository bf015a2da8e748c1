#pragma once

#include <functional>

#include "platform/db/dataset.h"
#include "platform/report/document.h"

namespace obcustomers {

/// 定期点検工事一覧表, of a list of its own, whose rows it lets go of as they are set. Tells how many targets' rows it
/// has set.
report::Document inspection_list(db::Dataset& targets, const std::function<QString(int customer)>& mobile_of,
                                 QDate today, const std::function<void(int set)>& on_target = {});

}  // namespace obcustomers
