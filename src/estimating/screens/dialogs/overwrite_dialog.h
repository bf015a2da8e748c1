#pragma once

#include <optional>

namespace estimating {

enum class Overwrite { existing, as_new };

/// 登録確認: for an estimate that is registered already.
std::optional<Overwrite> ask_overwrite(int number);

}  // namespace estimating
