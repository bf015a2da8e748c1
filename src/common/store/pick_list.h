#pragma once

#include <QHash>
#include <functional>
#include <vector>

#include "platform/db/connection.h"

namespace common {

// `BUSAI_SEL` in a program's work database: the lines that a picker or the import hands over.

/// Creates it when it is missing.
void clear_pick_list(db::Connection& local);

/// Replaces the lines, all or none, and numbers them from 1. A text is cut to its column. `on_line` is told how many
/// have been written so far.
void fill_pick_list(db::Connection& local, std::vector<db::Values> lines,
                    const std::function<void(qsizetype written)>& on_line = {});

/// The characters that each text column keeps. Creates it when it is missing.
QHash<QString, int> pick_list_lengths(db::Connection& local);

/// In their order.
db::Rows read_pick_list(db::Connection& local);

}  // namespace common
