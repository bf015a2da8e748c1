#pragma once

#include <QString>
#include <functional>

#include "platform/ui/grid.h"

namespace ui {

struct TextFileOptions {
    bool title_row = true;
    bool quote = true;
    QChar separator = u',';
    /// For a dataset of the export's own: each row is let go of once it is written, so that memory stays flat.
    bool forget_written_rows = false;
    /// Told how many rows have been written so far.
    std::function<void(int written)> on_row;
};

/// Writes the visible columns of all rows as the grid shows them, in code page 932, and leaves the dataset at its end.
/// No rows give an empty file. Throws a `Failure` that names the file, and then leaves an older file as it was.
void grid_to_text_file(const QString& path, const Grid& grid, const TextFileOptions& options = {});

}  // namespace ui
