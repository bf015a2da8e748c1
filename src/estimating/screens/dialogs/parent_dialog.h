#pragma once

#include "estimating/rules/line.h"
#include "platform/db/dataset.h"

namespace estimating {

/// 大項目 or 中項目: walks through the rows of a level. However it is closed, they stay where the user left them.
void choose_parent(db::Dataset& rows, Level level);

}  // namespace estimating
