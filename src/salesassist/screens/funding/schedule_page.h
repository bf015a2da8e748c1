#pragma once

#include <array>

#include "common/screens/date_field.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/screens/funding/plan_page.h"

namespace salesassist::funding {

/// 工程と資金: the milestones with their dates, and beside them the payments that fall due.
class SchedulePage : public PlanPage {
public:
    SchedulePage(Plan& plan, Calculator& calculator, CustomerKeys& keys);

    /// What leaving each date in turn does: its month and day are tidied, and a milestone of the construction moves
    /// the later ones. The caret ends in the first day.
    void settle_dates();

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

    std::array<common::DateField*, date_count> dates_{};  ///< by number, from 1
};

}  // namespace salesassist::funding
