#pragma once

#include <QStringList>
#include <map>
#include <span>
#include <vector>

#include "platform/db/connection.h"

namespace common {

/// Copies the user's file to "mitu_con.txt" and gives its lines. An empty or binary file is a `Failure`.
QStringList stage_import_file(const QString& path);

/// `CMV_M`, one for the whole office: the target's code by the column's position, from 1.
std::map<int, int> saved_import_targets(db::Connection& shared);
void save_import_targets(db::Connection& shared, std::span<const int> targets);

/// Fills the pick list from line `first` on, counted from 0. Returns the numbers, from 1, of the lines that were not
/// empty and had to be skipped.
std::vector<int> import_into_pick_list(db::Connection& local, const QStringList& lines, int first,
                                       std::span<const int> targets);

}  // namespace common
