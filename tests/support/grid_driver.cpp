#include "support/grid_driver.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <stdexcept>

namespace test {
namespace {

int column_of(const ui::Grid& grid, const QString& field) {
    const int column = grid.find_column(field);
    if (column < 0) throw std::logic_error{"no such column: " + field.toStdString()};
    return column;
}

int scroll_to_column(ui::Grid& grid, const QString& field) {
    const int column = column_of(grid, field);
    const int offset = grid.title_rect(column).center().x() - grid.viewport()->rect().center().x();
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->value() + offset);
    return column;
}

QPoint scroll_to_cell(ui::Grid& grid, int record, const QString& field) {
    if (record > std::max(grid.dataset().fetch_to(record), 1)) throw std::logic_error{"no such row"};
    const int column = scroll_to_column(grid, field);
    const QRect cell = grid.cell_rect(record, column);
    if (cell.top() <= grid.title_rect(column).bottom() || cell.bottom() > grid.viewport()->rect().bottom()) {
        // The first scroll lets the bar's range catch up with the rows just fetched.
        for (int attempt = 0; attempt < 2; ++attempt) grid.verticalScrollBar()->setValue(record - 1);
    }
    return grid.cell_rect(record, column).center();
}

}  // namespace

QStringList row_texts(const ui::Grid& grid) {
    QStringList rows;
    for (const db::Record record : grid.dataset().records()) {
        QStringList cells;
        for (int column = 0; column < std::ssize(grid.columns()); ++column) {
            if (grid.columns()[column].visible) cells << grid.cell_text(record.number(), column);
        }
        rows << cells.join(u'|');
    }
    return rows;
}

QStringList column_texts(const ui::Grid& grid, const QString& field) {
    const int column = column_of(grid, field);
    QStringList cells;
    for (const db::Record record : grid.dataset().records()) cells << grid.cell_text(record.number(), column);
    return cells;
}

void click_cell(ui::Grid& grid, int record, const QString& field, Qt::KeyboardModifiers modifiers) {
    grid.set_focus();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, scroll_to_cell(grid, record, field));
}

void double_click_cell(ui::Grid& grid, int record, const QString& field) {
    grid.set_focus();
    const QPoint point = scroll_to_cell(grid, record, field);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, point);
    QMouseEvent second{
        QEvent::MouseButtonDblClick, point, grid.viewport()->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton, {}};
    QApplication::sendEvent(grid.viewport(), &second);
}

void click_title(ui::Grid& grid, const QString& field) {
    grid.set_focus();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.title_rect(scroll_to_column(grid, field)).center());
}

}  // namespace test
