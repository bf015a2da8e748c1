#pragma once

namespace ordering {

/// "ODR_1.frm" and "ODR_2.frm", which describe the grid of order lines to outside programs.
void write_layout_files();

}  // namespace ordering
