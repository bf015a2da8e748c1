#pragma once

#include <array>

#include "ordering/rules/budget.h"
#include "ordering/screens/desk.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"

namespace ordering {

class JobHeader;

/// 予算集計表: the job's budget by work type and trader, and what profit it leaves.
class BudgetPage : public DeskPage {
public:
    BudgetPage(Desk& desk, JobHeader& header);

    /// F5: a job from the list of unfinished ones.
    Event<> on_search_wanted;
    /// Shift+F11: the job's orders from the second database.
    Event<> on_reload_wanted;

    void show_totals(const BudgetTotals& totals);
    std::vector<ui::PageKey> keys() override;

private:
    using ThreeAmounts = std::array<ui::Edit*, 3>;
    static ui::Edit* amount(const QString& name);
    static ThreeAmounts three_amounts(const QString& name);

    ui::layout::Item totals_panel();
    void refresh();
    void import_estimate();
    void add_estimate();
    void edit_work_period();
    void change_order_number();
    void export_rows();
    void print();
    void print_partners();
    void start_program(const QString& name);

    JobHeader& header_;
    ui::Grid* grid_;
    ui::Edit* contract_ = amount("KIN_01");
    ui::Edit* additions_ = amount("KIN_02");
    ui::Edit* reductions_ = amount("KIN_03");
    ui::Edit* total_ = amount("KIN_04");
    ThreeAmounts budgets_ = three_amounts("KIN_Y");
    ThreeAmounts profits_ = three_amounts("KIN_A");
    ThreeAmounts rates_ = three_amounts("KIN_RITU");
    ui::Edit* difference_ = amount("KIN_A4");
    ui::RadioGroup* paper_ = new ui::RadioGroup{"RadioGroup2", "印刷設定", {"A3縦", "A4横"}, {.index = 1}};
};

}  // namespace ordering
