#pragma once

#include "common/screens/date_field.h"
#include "platform/ui/pages.h"
#include "salesassist/screens/funding/comparison_dialog.h"
#include "salesassist/screens/funding/talk_dialog.h"

namespace salesassist::funding {

/// 不安疑問にお答えします！: what a customer can borrow, and a menu of the doubts that customers have.
class SimulationDialog : public TalkDialog {
public:
    SimulationDialog(db::Connection& shared, const Plan& plan);

    /// Another customer is on screen, and must not see the figures of the last one.
    void forget_customer();

private:
    ui::layout::Item from_income();
    ui::layout::Item birth_date();
    ui::layout::Item from_repayments();
    ui::layout::Item from_rent();
    ui::layout::Item menu();

    const Action simulate_;
    ComparisonDialog comparisons_;
    ui::Page* simulation_page_ = new ui::Page{"TabSheet1", "借入シミュレーション"};
    ui::Page* menu_page_ = new ui::Page{"TabSheet2", "不安疑問にお答えします！"};
    common::DateField* birth_date_ = new common::DateField{
        "01", {.limits = common::DateLimits::none, .end_key = common::EndKey::moves_caret, .calendar = false}};
};

}  // namespace salesassist::funding
