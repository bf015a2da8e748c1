#pragma once

#include <vector>

#include "common/screens/date_field.h"
#include "obcustomers/rules/inspections.h"
#include "platform/ui/buttons.h"

namespace obcustomers {

/// Which months are planned, and for which inspections.
class PeriodPanel : public QWidget {
public:
    PeriodPanel();

    common::DateField* const from;

    std::vector<Inspection> inspections() const;

private:
    void follow_months();

    common::DateField* const to_;
    std::vector<ui::CheckBox*> periodic_;
    ui::CheckBox* completion_ = new ui::CheckBox{"CheckBox13", "完了検査", true};
    ui::CheckBox* custom_ = new ui::CheckBox{"CheckBox10", "期間指定"};
    ui::CheckBox* all_completed_ = new ui::CheckBox{"CheckBox9", "全完成工事"};
    ui::Edit* custom_years_;
    ui::Edit* custom_months_;
};

}  // namespace obcustomers
