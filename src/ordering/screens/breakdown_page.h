#pragma once

#include "ordering/screens/desk.h"
#include "ordering/store/work_type_edit.h"
#include "platform/system/mute.h"
#include "platform/ui/grid.h"

namespace ordering {

class LineList;
class OrderList;

/// 発注内訳書: the job's lines and orders, one work type at a time.
class BreakdownPage : public DeskPage {
public:
    explicit BreakdownPage(Desk& desk);

    std::vector<ui::PageKey> keys() override;

    /// Works out the current line's amount, as a registration wants first.
    void compute_line() { edit_.compute_line(); }
    /// What is being edited reaches the job's work tables.
    void settle();
    /// The work types are listed anew after "全工種表示" was switched.
    void filter_work_types();
    /// An administrator may change the lines' design budget.
    void switch_on_administrator_functions();

private:
    void connect_work_types();
    void connect_desk();
    void connect_grid_keys();

    void begin_editing();
    void read_work_types();
    void open_work_type(WorkTypeEdit::Opening opening = WorkTypeEdit::Opening::by_choice);
    void go_to_work_type(int code);
    std::optional<WorkType> pick_work_type();
    void jump_to_work_type();
    void move_lines();
    void export_all_lines();

    db::Dataset work_types_{desk_.local};
    WorkTypeEdit edit_{desk_.local};
    Mute listing_;
    /// What the grids' keys have become since the page showed. Those of the lines come once they have had the focus;
    /// Shift+F4 cancels an order while the orders have it, and deletes lines once they or the lines have had it.
    struct GridKeys {
        enum class ShiftF4 { blank, cancels_order, deletes_lines };
        bool lines_entered = false;
        ShiftF4 shift_f4 = ShiftF4::blank;
    } grid_keys_;
    ui::Grid* work_type_list_;
    OrderList* order_list_;
    LineList* line_list_;
};

}  // namespace ordering
