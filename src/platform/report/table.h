#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/report/band.h"

namespace report {

struct Column {
    QString title;
    double share = 1;  ///< of the table's width, in any unit
    Align align = Align::left;
};

/// A text, and how it departs from its column. It shrinks rather than being cut; "\n" starts another line.
struct Cell {
    Cell(QString text = {}) : text{std::move(text)} {}
    Cell(const char* text) : text{text} {}

    Cell spanning(int columns) const { return with(&Cell::span, columns); }
    Cell aligned(Align side) const { return with(&Cell::align, side); }
    Cell in(const Font& type) const { return with(&Cell::font, type); }
    Cell colored(const QColor& ink) const { return with(&Cell::color, ink); }
    Cell filled(const QColor& ground) const { return with(&Cell::fill, ground); }
    Cell wrapped() const { return with(&Cell::wrap, true); }

    QString text;
    int span = 1;
    std::optional<Align> align;
    std::optional<Font> font;
    QColor color = black;
    std::optional<QColor> fill;
    bool wrap = false;

private:
    Cell with(auto member, const auto& value) const {
        Cell changed = *this;
        changed.*member = value;
        return changed;
    }
};

using Cells = std::vector<Cell>;

/// A shaded caption for the value beside it.
Cell label(const QString& text);

struct TableStyle {
    Font font = mincho(9);
    Pen pen = {.width = 0.7};
    double row_height = mm(6);  ///< the least: a row grows with the lines of its cells
};

/// Ruled columns, from which rows are made as bands. Missing cells at the end of a row are empty.
class Table {
public:
    Table(double width, std::vector<Column> columns, TableStyle style = {});

    /// The column titles.
    Band heading() const;
    Band row(const Cells& cells) const;
    /// A shaded row in bold.
    Band total(Cells cells) const;
    /// Several rows as one band.
    Band rows(const std::vector<Cells>& rows) const;

private:
    /// Adds a row's items to the band, with its top at the band's own, in the band's font and pen; returns its height.
    double put_row(Band& band, const Cells& cells) const;

    std::vector<Column> columns_;
    std::vector<double> edges_;
    TableStyle style_;
};

/// Labels with their values, one pair a row.
Band fields(double width, double label_width, const std::vector<std::pair<QString, Cell>>& pairs,
            const TableStyle& style = {});

}  // namespace report
