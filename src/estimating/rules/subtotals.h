#pragma once

#include <span>

#include "estimating/rules/line.h"

namespace estimating {

// A subtotal and the lines that it sums share a group number, which counts among the lines of one page only.

/// Every line joins the nearest subtotal below it. A subtotal without a number of its own gets one.
void regroup(Lines& page);

/// Gives each subtotal the sums of its group. `lines` may hold several pages.
void recompute_subtotal_rows(std::span<Line> lines);

/// Puts `subtotal`, a new line with its level codes, above the line at `cursor` or after the last line, and sums the
/// lines back to the previous subtotal. On a subtotal it takes that one's place; inside a group it replaces all the
/// subtotals of the page. Returns the index for the cursor.
int insert_subtotal(Lines& page, int cursor, bool at_end, Line subtotal);

}  // namespace estimating
