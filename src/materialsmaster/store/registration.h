#pragma once

#include <functional>
#include "platform/db/row.h"
#include "platform/system/clock.h"
#include "platform/system/programs.h"

namespace materialsmaster {

/// Is told how many of a registration's steps are done.
using Progress = std::function<void(qsizetype done, qsizetype total)>;

/// Whether past estimates, orders and purchases follow the new codes, as the masters always do.
enum class PastLines { keep, convert };

/// When and where a row of a master was registered.
inline db::Values registration_stamp() {
    return {{"E_DATE01", sys::today()}, {"PC_NAME", sys::computer_name()}};
}

}  // namespace materialsmaster
