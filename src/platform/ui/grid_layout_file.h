#pragma once

#include <QString>
#include <span>

#include "platform/ui/grid.h"

// A layout file holds a grid's columns, one to a line of 112 bytes in code page 932:
//
//     field (24), width (3), alignment, title (40), title alignment, read-only, colour (11), input mode, font (16),
//     points (2), drop-down rows (2)
namespace ui {

/// Gives the grid the columns of the file. A file that cannot be read leaves it as it is, without a message.
void save_load_grid_layout(const QString& path, Grid& grid);

/// A column without an alignment is written as left. The file holds no formats: give those to the dataset.
void write_grid_layout(const QString& path, std::span<const GridColumn> columns);

}  // namespace ui
