#pragma once

#include <QString>

#include "platform/db/connection.h"

namespace common {

/// Rows of `LOOK_KIHON`.
enum class CompanySetting {
    name = 0,
    representative = 103,
    address = 104,
    building = 105,
    closing_month = 201,
    closing_day = 202,
    business = 10001,  ///< "JUTAKU" for a house builder.
};

/// The row's `NAME`; empty when there is no such row.
QString company_setting(db::Connection& shared, CompanySetting code);

/// The month and the day on which the business year ends: March and 31 unless set. A setting that is no number is 0.
int closing_month(db::Connection& shared);
int closing_day(db::Connection& shared);

}  // namespace common
