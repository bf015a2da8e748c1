#pragma once

#include "common/screens/pickers/pickers.h"
#include "customercare/store/categories.h"

namespace customercare {

/// What the four pages share.
struct Desk {
    db::Connection& shared;
    common::Pickers pickers{shared};
    Categories categories{shared};
    /// Turned round by every click on a title of either list.
    bool sorts_descending = false;
};

}  // namespace customercare
