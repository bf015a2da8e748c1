#include "platform/ui/grid_export.h"

#include "platform/system/files.h"
#include "platform/text/delimited.h"

namespace ui {
namespace {

// Only the grid's very first column goes without a separator, so with that one hidden every line begins with one.
// Those who read these files count on the positions.
QString line_of(const GridColumns& columns, const TextFileOptions& options, const auto& text_of_column) {
    QString line;
    for (int index = 0; index < std::ssize(columns); ++index) {
        if (!columns[index].visible) continue;
        if (index > 0) line += options.separator;
        line += options.quote ? text::quoted(text_of_column(index)) : text_of_column(index);
    }
    return line;
}

}  // namespace

void grid_to_text_file(const QString& path, const Grid& grid, const TextFileOptions& options) {
    db::Dataset& dataset = grid.dataset();
    const GridColumns& columns = grid.columns();
    dataset.finish_editing();

    // A list of a hundred thousand contacts goes to the file as it is read, not first into memory.
    sys::LineWriter file{path};
    if (options.title_row && !dataset.is_empty()) {
        file.write(line_of(columns, options, [&](int column) { return columns[column].title; }));
    }
    for (int number = 1; number <= dataset.fetch_to(number); ++number) {
        file.write(line_of(columns, options, [&](int column) { return grid.cell_text(number, column); }));
    }
    file.commit();
    dataset.last();
}

}  // namespace ui
