#pragma once

#include <QString>

#include "estimating/store/progress.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace estimating {

struct PastPriceSearch {
    QString name;
    QString description;
    bool in_orders = true;  ///< Otherwise in the purchases.
};

/// The hundred newest matching lines, with their job's customer as `CUSTOMER` and their trader as `TRADER`.
void open_past_prices(db::Connection& shared, db::Dataset& list, const PastPriceSearch& search,
                      const Progress& progress = {});

/// Describes the list of past prices in "kako_tanka.dfm", for programs outside the suite.
void write_past_price_definition();

}  // namespace estimating
