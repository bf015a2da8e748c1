#pragma once

#include <QStringList>
#include <vector>

#include "platform/db/transaction.h"

namespace sitesetup {

/// Inserts a table of data: each row has one value per column, and those missing at its end are NULL.
void insert_rows(db::Transaction& tx, const QString& table, const QStringList& columns,
                 const std::vector<std::vector<db::Value>>& rows);

/// Fills a table of `CD` and `NAME` with names numbered from `first_code`.
void insert_names(db::Transaction& tx, const QString& table, const QStringList& names, int first_code = 1);

}  // namespace sitesetup
