#pragma once

#include <QStringList>

#include "platform/ui/grid.h"

// Reading and clicking a grid. Rows go by their record numbers, and are scrolled into sight first.
namespace test {

/// Every row as its visible cells show it: "1|釘|1,200".
QStringList row_texts(const ui::Grid& grid);
QStringList column_texts(const ui::Grid& grid, const QString& field);

void click_cell(ui::Grid& grid, int record, const QString& field, Qt::KeyboardModifiers modifiers = {});
void double_click_cell(ui::Grid& grid, int record, const QString& field);
void click_title(ui::Grid& grid, const QString& field);

}  // namespace test
