#pragma once

#include <functional>
#include <vector>

#include "platform/report/form.h"
#include "platform/report/table.h"

namespace report {

/// The head of a paper: its title over a rule, with a line that follows the title and a note at the right end.
Band heading(double width, const QString& title, const QString& subtitle = {}, const QString& note = {});

/// "2 / 3".
QString page_of_total(PageNumber page);

/// A titled table over as many pages as it takes, each with the heading, the column titles and the page number.
struct List {
    QString title;
    QString subtitle;
    QString note;  ///< usually the date of issue
    Paper paper = a4_portrait;
    Margins margins_mm;
    std::vector<Column> columns;
    TableStyle style;
    std::vector<Cells> rows;
    Cells totals;  ///< after the last row, if any are given
    std::function<QString(PageNumber)> page_text = page_of_total;

    /// For a list that needs a frame, an overlay or further rows before it is laid out.
    Form form() const;
};

Document lay_out(const List& list);

}  // namespace report
