#pragma once

#include "materialsmaster/screens/desk.h"
#include "platform/ui/grid.h"

namespace materialsmaster {

/// What keys and double clicks do in the materials grid. While a search narrows the list they do nothing special.
class MaterialEntry {
public:
    MaterialEntry(Desk& desk, ui::Grid& grid);

private:
    void take(ui::Key& key);
    void enter_cell();
    void move_on();
    void leave_downwards();
    void pick_for_cell();
    void calculate_price();

    Desk& desk_;
    ui::Grid& grid_;
    db::Dataset& view_;
};

}  // namespace materialsmaster
