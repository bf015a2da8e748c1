#pragma once

#include <functional>

#include "platform/report/document.h"
#include "salesassist/store/customer_lists.h"

namespace salesassist {

/// Takes the pairs as their labels are set. `on_pair` is told how many pairs have been set so far.
report::Document address_labels(WrittenLabels pairs, const std::function<void(int set)>& on_pair = {});

}  // namespace salesassist
