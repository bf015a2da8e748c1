#pragma once

#include <functional>
#include <vector>

#include "platform/ui/function_keys.h"

namespace obcustomers {

/// What the keys over the list of targets do, from whichever page shows it.
struct ListActions {
    std::function<void()> load, find_job, mark_all, clear_marks, print;
};

/// F2 loads, F5 finds a job, F8 and F9 mark and clear every target, F11 prints.
std::vector<ui::PageKey> list_keys(const ListActions& actions);

}  // namespace obcustomers
