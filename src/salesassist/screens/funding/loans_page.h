#pragma once

#include "salesassist/screens/funding/plan_page.h"

namespace salesassist::funding {

/// 資金計画: the loans, the incidental costs, and whether the funds cover it all.
class LoansPage : public PlanPage {
public:
    LoansPage(Plan& plan, Calculator& calculator, CustomerKeys& keys, Action edit_stamp_duties);

private:
    using Line = ui::layout::Table::Line;

    ui::layout::Item loan_table();
    Line loan_line(int row);
    ui::layout::Item method_and_ratio();
    ui::layout::Item cost_table();
    Line stamp_duty_line();
    ui::layout::Item loan_cost_table();
    ui::layout::Item summary();

    ui::Edit* cost(const QString& name, int width = amount_width);
    ui::ComboBox* choice(const QString& name, int width, const QStringList& items);

    Action edit_stamp_duties_;
    ui::Edit* first_loan_ = nullptr;
};

}  // namespace salesassist::funding
