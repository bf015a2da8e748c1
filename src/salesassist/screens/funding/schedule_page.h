#pragma once

#include "common/screens/date_field.h"
#include "salesassist/screens/funding/plan_page.h"

namespace salesassist::funding {

/// 工程と資金: the milestones with their dates, and beside them the payments that fall due.
class SchedulePage : public PlanPage {
public:
    SchedulePage(Plan& plan, Calculator& calculator);

private:
    using Line = ui::layout::Table::Line;

    Line milestone_line(int number);
    Line line_below(int number);
    Line payment_cells(int milestone_number);
    ui::Edit* land_payment();
    common::DateField* date(int number);
    /// Open to change, but passed over by Tab.
    ui::Edit* preset(const QString& name, int width, const Action& on_entry = {});
    void chain_from(int number);

    common::DateField* first_date_ = nullptr;
};

}  // namespace salesassist::funding
