#pragma once

#include <QtGlobal>
#include <functional>

namespace estimating {

/// Is told how much of a long action is done, of how much in all.
using Progress = std::function<void(qsizetype done, qsizetype total)>;

}  // namespace estimating
