#pragma once

#include <optional>

#include "estimating/rules/line.h"
#include "platform/db/dataset.h"

namespace estimating {

enum class Overwrite { existing, as_new };

/// 登録確認: for an estimate that is registered already.
std::optional<Overwrite> ask_overwrite(int number);

/// 大項目 or 中項目: walks through the rows of a level. However it is closed, they stay where the user left them.
void choose_parent(db::Dataset& rows, Level level);

}  // namespace estimating
