#pragma once

#include <vector>

#include "estimating/rules/amounts.h"
#include "estimating/rules/line.h"

// Lines arriving on a page. `cursor` is an index, and `free_code` is above every code in use on that level.
namespace estimating {

/// A line with the lines of the lower levels that hang on it.
struct Branch {
    Line line;
    Lines below;
};

/// Rows that were cut have their level codes; copied ones have none.
struct Clipboard {
    Level level = Level::summary;
    std::vector<Branch> branches;
};

/// The columns that go through the clipboard.
Line carried_part(const Line& line);

/// Hangs the lines on `parent`.
Lines moved_under(const Line& parent, Lines below);

/// An empty line for the end of the page. Under a composite item its quantities have four decimals.
Line appended_line(const Lines& page, const Place& place, int free_code);

void insert_empty_line(Lines& page, int cursor, const Place& place, int free_code);

/// Inserts in front of the cursor and drops the page's blank lines. Returns the lower lines that came along, which
/// they do only within one level.
Lines paste(Lines& page, int cursor, const Place& place, int free_code, Clipboard clipboard);

/// Inserts what a picker has handed over, in place of the blank lines from the cursor on.
void insert_picked(Lines& page, int cursor, const Place& place, int free_code, Lines picked, PriceUnit unit);

/// A line that has a unit and yet nothing to count.
bool is_zero_quantity(const Line& line, Level level);

}  // namespace estimating
