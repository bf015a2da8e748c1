#pragma once

#include <QPoint>
#include <QString>
#include <optional>
#include "platform/db/connection.h"

namespace materialsmaster {

/// What this program uses of "SYSTEM.DAT". The defaults hold without the file.
struct SystemSettings {
    std::optional<QPoint> window_corner;
    QString company_name;
    int work_type_mode = 1;
    int unit_price_decimals = 0;
    /// Why the file could not be read, naming it, where it could not; the defaults hold then.
    QString unreadable;
};

/// Never fails: what comes after an unreadable company name keeps its default.
SystemSettings load_system_settings();

/// Whether the office builds houses, and so keeps finishing tables that follow the materials.
bool builds_houses(db::Connection& shared);

}  // namespace materialsmaster
