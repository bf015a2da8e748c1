#pragma once

#include <functional>

#include "platform/ui/window.h"

namespace schedule {

enum class RowCommand { insert, remove, append };

/// The menu "編集". Its keys work wherever the focus is, and never reach a grid.
void add_row_menu(ui::Window& window, const QString& append_item, const std::function<void(RowCommand)>& run);

}  // namespace schedule
