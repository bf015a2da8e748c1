#pragma once

#include <QHash>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"

// The work database's copies of the masters: `H_KOUSYU` and `GYOUSYA_LIST`.
namespace ordering {

/// "未 設 定" and every middle category, none of them marked as used.
void copy_work_types(db::Connection& shared, db::Connection& local);
/// By their codes. A work type without a name has an empty one.
QHash<int, QString> work_type_names(db::Connection& local);
/// Marks the work types that have budget rows. A mark stays until the list is copied again.
void mark_used_work_types(db::Connection& local);
void mark_work_type(db::Connection& local, int code);
void open_work_types(db::Dataset& list, bool unused_too);

/// Every trader that has a code, those who have left too.
void copy_traders(db::Connection& shared, db::Connection& local);
/// Brings one trader up to date.
void copy_trader(db::Connection& shared, db::Connection& local, int code);
/// The short name, or else the full one; empty for a trader that is not listed.
QString listed_trader_name(db::Connection& local, int code);

}  // namespace ordering
