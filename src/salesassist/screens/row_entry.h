#pragma once

#include "platform/ui/grid.h"

namespace salesassist {

/// For a grid that is filled in row by row. Enter goes along the row and then to `first_column` of the next. Below the
/// last row, Enter and Down add another, unless that row is blank.
void enter_by_rows(ui::Grid& grid, int first_column);

}  // namespace salesassist
