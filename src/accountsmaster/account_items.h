#pragma once

#include <limits>

#include "platform/db/dataset.h"

namespace accountsmaster {

/// The codes of one kind of cost, both ends included.
struct CodeRange {
    int first;
    int last = std::numeric_limits<qint16>::max();
};

void open_account_items(db::Dataset& list, CodeRange codes);

}  // namespace accountsmaster
