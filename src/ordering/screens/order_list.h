#pragma once

#include <optional>

#include "common/store/traders.h"
#include "ordering/screens/desk.h"
#include "ordering/store/work_type_edit.h"
#include "platform/ui/grid.h"

namespace ordering {

/// The breakdown's orders: a double click gives one its trader, amount, date or work period.
class OrderList : public ui::Grid {
public:
    OrderList(Desk& desk, WorkTypeEdit& edit);

    void discount_order();
    void cancel_order();

private:
    void edit_cell();
    void enter_amount();
    void pick_trader();
    void pick_date();
    void edit_work_period();
    bool is_on_trader() const;
    bool takes_amount() const;

    Desk& desk_;
    WorkTypeEdit& edit_;
};

/// Offers the traders of a work type, and brings the chosen one up to date in the work database.
std::optional<common::Trader> pick_trader_for(Desk& desk, WorkType work_type);

}  // namespace ordering
