#pragma once

#include "platform/db/connection.h"
#include "platform/ui/dialog.h"

namespace common {

/// The monthly sales status, opened from another program's window and as large as that.
class SalesStatusDialog : public ui::Dialog {
public:
    SalesStatusDialog(db::Connection& shared, db::Connection& local);
};

}  // namespace common
