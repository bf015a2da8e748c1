#pragma once

#include "estimating/rules/amounts.h"
#include "estimating/rules/line.h"

// A page on its way back into the estimate: the lines that are kept, and what they make of their parents.
namespace estimating {

/// Whether a breakdown page holds enough for its parent to keep any lines.
bool breakdown_has_content(const Lines& page);

// The lines of a page as the estimate stores them, with fresh amounts and subtotals and without the blank ones.
// `free_code` is above every code in use, for lines that lack one.

Lines stored_summary(Lines page, int free_code);
Lines stored_breakdown(Lines page, const Place& place, PriceUnit unit, int free_code, bool uses_work_categories);
Lines stored_details(Lines page, const Place& place, PriceUnit unit);

/// A line as the summary page takes it in.
Line taken_into_summary(Line line);

/// Stands in for a parent that was left blank and yet was given lines.
Line placeholder_parent(const Place& place, Level level);

/// The parent's prices become these sums, and its amounts follow. Without a quantity it counts once.
void take_sums(Line& parent, const Amounts& sums);

/// Marks the parent and sums its lines that have a quantity. A parent without a quantity is one lump sum of them.
void roll_up(Line& parent, const Lines& lines);

/// The parent has lost its lines. It keeps its last prices.
void unmark(Line& parent);

}  // namespace estimating
