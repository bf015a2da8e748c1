#pragma once

#include "platform/report/document.h"
#include "salesassist/store/customer_lists.h"

namespace salesassist {

report::Document address_labels(const std::vector<LabelPair>& pairs);

}  // namespace salesassist
