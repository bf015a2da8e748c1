#include <QFontInfo>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "platform/ui/errors.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_editor.h"

namespace ui {
namespace {

constexpr int row_padding = 5;
constexpr int indicator_size = 13;
/// How near the edge of a title the mouse has to be to drag it.
constexpr int edge_reach = 3;

}  // namespace

QSize Grid::sizeHint() const {
    int width = indicator_width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (const GridColumn& column : columns_) width += column.visible ? column.width + 1 : 0;
    constexpr int widest = 1000;
    constexpr int rows = 8;
    return {std::min(width, widest), title_height() + rows * row_height() + 2 * frameWidth()};
}

int Grid::height_for_rows(int rows) const {
    const QScrollBar* bar = horizontalScrollBar();
    return title_height() + rows * row_height() + 2 * frameWidth() + (bar->isVisible() ? bar->height() : 0);
}

QRect Grid::cell_rect(int record, int column) const {
    return {title_rect(column).left(), row_rect(record).top(), column_width(column), row_height()};
}

QRect Grid::title_rect(int column) const {
    return {indicator_width() + edges_.at(column) - horizontalScrollBar()->value(), 0, column_width(column),
            title_height()};
}

QRect Grid::row_rect(int record) const {
    return {0, title_height() + (record - top_record()) * row_height(), viewport()->width(), row_height()};
}

int Grid::row_height() const {
    const int pixels = font().pixelSize();
    return (pixels > 0 ? pixels : QFontInfo{font()}.pixelSize()) + row_padding;
}

int Grid::title_height() const {
    return titles_visible_ ? row_height() + 1 : 0;
}

int Grid::indicator_width() const {
    return indicator_visible_ ? indicator_size : 0;
}

int Grid::rows_in_sight() const {
    return std::max(1, (viewport()->height() - title_height()) / row_height());
}

int Grid::top_record() const {
    return verticalScrollBar()->value() + 1;
}

Grid::Spot Grid::spot_at(QPoint point) const {
    const int x = point.x() - indicator_width() + horizontalScrollBar()->value();
    const auto column_at = [&](int offset) {
        const int column = static_cast<int>(std::ranges::upper_bound(edges_, offset) - edges_.begin()) - 1;
        return column < column_count() ? column : -1;
    };
    const bool on_indicator = point.x() < indicator_width();
    const int column = on_indicator ? -1 : column_at(x);

    if (point.y() < title_height()) {
        const int left = column_at(x - edge_reach);
        if (!on_indicator && left >= 0 && left != column_at(x + edge_reach)) return {Spot::Part::title_edge, left};
        return column < 0 ? Spot{} : Spot{Spot::Part::title, column};
    }
    const int record = top_record() + (point.y() - title_height()) / row_height();
    // An empty grid shows one blank row to type into.
    if (record > std::max(dataset().fetch_to(0), 1)) return {};
    if (on_indicator) return {Spot::Part::indicator, -1, record};
    return column < 0 ? Spot{} : Spot{Spot::Part::cell, column, record};
}

// Each column is one pixel wider than it says, for its line.
void Grid::arrange_columns() {
    const int room = viewport()->width() - indicator_width();
    int spare = room;
    int stretching = 0;
    for (const GridColumn& column : columns_) {
        if (!column.visible) continue;
        spare -= column.width + 1;
        stretching += column.stretch;
    }
    edges_ = {0};
    for (const GridColumn& column : columns_) {
        int width = column.visible ? column.width + 1 : 0;
        if (column.visible && column.stretch && spare > 0) {
            const int share = spare / stretching--;
            width += share;
            spare -= share;
        }
        edges_.push_back(edges_.back() + width);
    }
    horizontalScrollBar()->setRange(0, std::max(0, edges_.back() - room));
    horizontalScrollBar()->setPageStep(room);
    update_editor();
}

// Staying a few screens ahead lets the scroll bar lead on through a query that is still being fetched.
void Grid::arrange_rows() {
    guarded([&] { dataset().fetch_to(std::max(top_record(), dataset().record_number()) + 3 * rows_in_sight()); });
    verticalScrollBar()->setRange(0, std::max(0, dataset().fetch_to(0) - rows_in_sight()));
    verticalScrollBar()->setPageStep(rows_in_sight());
    update_editor();
}

void Grid::reveal_row() {
    arrange_rows();
    const int current = dataset().record_number();
    verticalScrollBar()->setValue(std::clamp(top_record(), current - rows_in_sight() + 1, current) - 1);
}

void Grid::reveal_column() {
    if (columns_.empty() || kind_ == Kind::list) return;
    QScrollBar* bar = horizontalScrollBar();
    const int room = viewport()->width() - indicator_width();
    bar->setValue(std::min(edges_[selected_], std::max(bar->value(), edges_[selected_ + 1] - room)));
}

void Grid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) reveal_row();
}

void Grid::resizeEvent(QResizeEvent* event) {
    arrange_columns();
    if (event->size().height() != event->oldSize().height()) reveal_row();
}

void Grid::scrollContentsBy(int, int) {
    arrange_rows();
}

}  // namespace ui
