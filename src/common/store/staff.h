#pragma once

#include <optional>

#include "platform/db/query.h"

namespace common {

struct Staff {
    int CD = 0;
    QString NAME;
    QString CD_SITEN;
};

/// `any` is everybody, and `assigned` everybody who has one of the six roles.
/// `sales` is any `KU_E` above 0, and `salesperson` only 1.
/// `estimator_even_if_left` is the one list that also holds staff who have left.
enum class Role { any, sales, salesperson, estimator, estimator_even_if_left, assigned };

struct StaffSearch {
    Role role = Role::any;
    QString key;  ///< The beginning of a reading. With one, the role does not count.
    bool key_may_be_code = false;
};

/// Staff who have not left, in the order of the staff list.
db::Query staff_query(const StaffSearch& search);
bool has_staff(db::Connection& shared, Role role = Role::any);

// These three leave out staff who have left.

/// Empty when there is none.
QString staff_name(db::Connection& shared, int code);
std::optional<int> staff_code(db::Connection& shared, const QString& name);
QStringList sales_staff_names(db::Connection& shared);

}  // namespace common
