#include "platform/ui/grid_export.h"

#include <QScopeGuard>
#include <vector>

#include "platform/db/field_text.h"
#include "platform/system/files.h"
#include "platform/system/memory.h"
#include "platform/text/delimited.h"

namespace ui {
namespace {

/// A visible column as the file has it.
struct FileColumn {
    std::function<db::Value(const db::Record&)> value;
    QString format;
    bool separated;
};

/// Only the grid's very first column goes without a separator, so with that one hidden every line begins with one.
/// Those who read these files count on the positions.
std::vector<FileColumn> file_columns(const Grid& grid) {
    std::vector<FileColumn> shown;
    const GridColumns& columns = grid.columns();
    for (int index = 0; index < std::ssize(columns); ++index) {
        if (!columns[index].visible) continue;
        shown.push_back({grid.dataset().field_reader(columns[index].field), grid.format_of(columns[index]), index > 0});
    }
    return shown;
}

void append_field(QString& line, const TextFileOptions& options, const QString& text) {
    if (!options.quote) {
        line += text;
    } else if (text.contains(u'"')) {
        line += text::quoted(text);
    } else {
        // Most fields: without a text made for each.
        line += u'"';
        line += text;
        line += u'"';
    }
}

}  // namespace

void grid_to_text_file(const QString& path, const Grid& grid, const TextFileOptions& options) {
    // What the rows took while they were read goes back to the system once the export is done, however it ends.
    const auto hands_back = qScopeGuard([] { sys::return_free_memory_soon(); });
    db::Dataset& dataset = grid.dataset();
    dataset.finish_editing();
    // Worked out once, not for each of a hundred thousand rows.
    const std::vector<FileColumn> columns = file_columns(grid);

    // A list of a hundred thousand contacts goes to the file as it is read, not first into memory.
    sys::LineWriter file{path};
    QString line;
    const auto write_line = [&](const auto& text_of) {
        line.resize(0);  // keeps its room, which `clear` would give back
        for (std::size_t index = 0; index < columns.size(); ++index) {
            if (columns[index].separated) line += options.separator;
            append_field(line, options, text_of(index));
        }
        file.write(line);
    };
    if (options.title_row && !dataset.is_empty()) {
        std::vector<QString> titles;
        for (const GridColumn& column : grid.columns()) {
            if (column.visible) titles.push_back(column.title);
        }
        write_line([&](std::size_t index) { return titles[index]; });
    }
    for (int number = 1; number <= dataset.fetch_to(number); ++number) {
        const db::Record record = dataset.record(number);
        write_line(
            [&](std::size_t index) { return db::format_value(columns[index].value(record), columns[index].format); });
        if (options.forget_written_rows) dataset.forget_rows_before(number + 1);
        if (options.on_row) options.on_row(number);
    }
    file.commit();
    dataset.last();
}

}  // namespace ui
