#pragma once

#include "ordering/screens/desk.h"
#include "ordering/screens/order_grids.h"
#include "ordering/store/work_type_edit.h"

namespace ordering {

/// The columns of the breakdown's lines, which the file of all lines also has.
std::span<const ui::GridColumn> line_columns();

/// The breakdown's lines: typed into their cells, or filled in by the dialog that a double click opens.
class LineList : public LineGrid {
public:
    LineList(Desk& desk, WorkTypeEdit& edit);

    void insert_line();
    void append_line();
    void refer_to_estimate();
    void copy();
    void cut();
    void delete_lines();
    void paste();
    /// The design budget, read-only otherwise, may be typed by an administrator.
    void allow_design_budget_edits();

private:
    void take_key(ui::Key& key);
    void take_delete(ui::Key& key);
    void confirm_cell();
    void leave();
    bool may_remove();

    void edit_cell();
    void calculate(OrderLine (*with)(OrderLine, double));
    bool pick_materials();
    void pick_remarks(OrderLine line);
    void pick_unit(OrderLine line);
    void pick_date(OrderLine line);
    void pick_trader(OrderLine line);
    void store(const OrderLine& line);

    Desk& desk_;
    WorkTypeEdit& edit_;
};

}  // namespace ordering
