#pragma once

#include <functional>

#include <QStringList>

#include "platform/ui/grid.h"
#include "platform/ui/window.h"

namespace schedule {

enum class RowCommand { insert, remove, append };

/// The menu "編集". Its keys work wherever the focus is, and never reach a grid.
void add_row_menu(ui::Window& window, const QString& append_item, const std::function<void(RowCommand)>& run);

/// The registration stores an empty count of days as 0, and the cell says so as soon as it is left.
void show_empty_days_as_zero(ui::Grid& grid, db::Dataset& rows, const QStringList& fields);

}  // namespace schedule
