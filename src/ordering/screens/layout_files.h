#pragma once

namespace ordering {

/// "ODR_1.frm" and "ODR_2.frm", which describe the grid of order lines to outside programs. Their columns are fixed
/// texts that those programs count on, and they are not the breakdown's (`line_columns`): the widths, the titles and
/// the name of the traders' field differ, and a change to the screen must leave these files as they are.
void write_layout_files();

}  // namespace ordering
