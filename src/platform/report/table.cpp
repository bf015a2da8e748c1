#include "platform/report/table.h"

#include <algorithm>

#include "platform/report/typesetting.h"

namespace report {
namespace {

constexpr double leading = 2;

double needed_height(const Cell& cell, const Font& font, double width) {
    const auto given_lines = [&] { return cell.text.contains('\n') ? cell.text.trimmed().count('\n') + 1 : 1; };
    const qsizetype lines = cell.wrap ? wrapped_lines(cell.text, font, width - 2 * cell_padding).size() : given_lines();
    return lines * (font.height() + leading) + leading;
}

Font title_font(const TableStyle& style) {
    return gothic(style.font.points);
}

}  // namespace

Cell label(const QString& text) {
    return Cell{text}.aligned(Align::centre).filled(shade);
}

Table::Table(double width, std::vector<Column> columns, TableStyle style)
    : columns_{std::move(columns)}, edges_{0}, style_{std::move(style)} {
    for (const Column& column : columns_) edges_.push_back(edges_.back() + column.share);
    const double scale = width / edges_.back();
    for (double& edge : edges_) edge *= scale;
}

Band Table::heading() const {
    Cells titles;
    for (const Column& column : columns_) titles.push_back(label(column.title).in(title_font(style_)));
    return row(titles);
}

Band Table::row(const Cells& cells) const {
    Band band{style_.row_height, style_.font, style_.pen};
    band.height = put_row(band, cells);
    return band;
}

double Table::put_row(Band& band, const Cells& cells) const {
    struct Placed {
        const Cell& cell;
        size_t column;
        double width;
    };
    static const Cell empty;
    std::vector<Placed> placed;
    placed.reserve(std::max(cells.size(), columns_.size()));
    double height = style_.row_height;
    for (size_t column = 0; column < columns_.size() || placed.size() < cells.size();) {
        const Cell& cell = placed.size() < cells.size() ? cells[placed.size()] : empty;
        const double width = edges_.at(column + cell.span) - edges_[column];
        height = std::max(height, needed_height(cell, cell.font.value_or(style_.font), width));
        placed.push_back({cell, column, width});
        column += cell.span;
    }
    band.reserve(band.items().size() + 2 * placed.size());  // a frame and a text each
    for (const auto& [cell, column, width] : placed) {
        band.cell({edges_[column], 0, width, height}, cell.text,
                  {.font = cell.font,
                   .align = cell.align.value_or(columns_[column].align),
                   .color = cell.color,
                   .fill = cell.fill.value_or(transparent),
                   .wrap = cell.wrap,
                   .shrink = true,
                   .leading = leading});
    }
    return height;
}

Band Table::total(Cells cells) const {
    size_t spanned = 0;
    for (const Cell& cell : cells) spanned += cell.span;
    if (spanned < columns_.size()) cells.resize(cells.size() + columns_.size() - spanned);
    for (Cell& cell : cells) {
        cell.font = cell.font.value_or(bold(style_.font));
        cell.fill = cell.fill.value_or(shade);
    }
    return row(cells);
}

Band Table::rows(const std::vector<Cells>& rows) const {
    // Each cell is a frame and at most a text; the room left over takes a rule below the rows.
    size_t count = 0;
    for (const Cells& cells : rows) count += std::max(cells.size(), columns_.size());
    // Each row is set in the band itself, as its own would be, and then moved below those before: the same steps as
    // appending a band of its own, without moving its items once more.
    Band band{0, style_.font, style_.pen};
    band.reserve(2 * count + 1);
    for (const Cells& cells : rows) {
        const size_t first = band.items().size();
        const double height = put_row(band, cells);
        band.move_items(first, 0, band.height);
        band.height += height;
    }
    band.font = {};
    band.pen = {};
    return band;
}

Band fields(double width, double label_width, const std::vector<std::pair<QString, Cell>>& pairs,
            const TableStyle& style) {
    const Table table{width, {{.share = label_width}, {.share = width - label_width}}, style};
    Band band;
    for (const auto& [caption, value] : pairs) band.append(table.row({label(caption), value}));
    return band;
}

}  // namespace report
