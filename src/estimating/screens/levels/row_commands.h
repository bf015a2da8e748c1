#pragma once

#include <vector>

#include "estimating/screens/levels/line_grid.h"

namespace estimating {

/// The commands that work on the rows of a page, with their questions and refusals.
class RowCommands {
public:
    RowCommands(Desk& desk, LineGrid& grid) : desk_{desk}, grid_{grid} {}

    void insert();
    void remove();
    void remove_zero_quantities();
    void copy_previous();
    void insert_subtotal();

    void mark_all_downwards();
    void mark_all_upwards();
    void cut();
    void copy();
    void paste();

    void take_from_estimate();
    void read_file();
    void write_file();

private:
    /// Whether the page can be changed. What was entered is stored by then.
    bool ready();
    /// The chosen rows without the dated ones, each of which is refused. None when the cursor is on one.
    std::vector<int> undated_records(const QString& refusal);
    void mark_all();

    Desk& desk_;
    LineGrid& grid_;
};

}  // namespace estimating
