#include "platform/ui/grid_export.h"

#include <QStringList>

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

    QStringList lines;
    if (options.title_row && !dataset.is_empty()) {
        lines << line_of(columns, options, [&](int column) { return columns[column].title; });
    }
    for (const db::Record record : dataset.records()) {
        lines << line_of(columns, options, [&](int column) { return grid.cell_text(record.number(), column); });
    }
    sys::write_lines(path, lines);
    dataset.last();
}

}  // namespace ui
