#pragma once

#include <QDate>
#include <optional>

#include "platform/db/connection.h"

namespace common {

// `LOOK_TAX_RATE`: the consumption tax in percent, from a first day on.

/// A table that has to be created starts with the 8 % of April 2014.
void ensure_tax_rates(db::Connection& shared);
db::Rows tax_rates(db::Connection& shared);
/// Of rows with the same first day the last one counts. A row without a first day is refused, unless it is blank.
void replace_tax_rates(db::Connection& shared, const db::Rows& rates);

std::optional<double> tax_rate_on(db::Connection& shared, QDate day);
double largest_tax_rate(db::Connection& shared);

}  // namespace common
