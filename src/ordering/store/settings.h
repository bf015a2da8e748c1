#pragma once

#include "platform/db/connection.h"

namespace ordering {

/// The rows of `LOOK_KIHON` that orders go by.
enum class Setting {
    branch_address2 = -1012,
    branch_address1 = -1011,
    branch_representative = -1010,
    branch_name = -1009,
    representative = -1004,
    company_name = -1003,
    address1 = 104,
    address2 = 105,
    closing_day = 901,
    payment_day = 902,
    business = 10001,
    telephone = 32004,
    fax = 32005,
    orders_by_work_type = 32006,
    payment_terms = 32007,
    slip_note = 32008,
    slip_format = 32009,
    slip_totalling = 32010,
};

/// Its `NAME` and `JOUHOU`; both are NULL where there is no such row.
inline db::Row setting_row(db::Connection& shared, Setting code) {
    return shared.first("select NAME, JOUHOU from LOOK_KIHON where CD = :CD", {{"CD", code}}).value_or(db::Row{});
}

}  // namespace ordering
