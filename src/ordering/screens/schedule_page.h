#pragma once

#include <optional>

#include "ordering/screens/desk.h"
#include "platform/ui/buttons.h"

namespace ordering {

class JobHeader;

/// 発注工程表: the stages of all the job's orders, and their chart.
class SchedulePage : public DeskPage {
public:
    SchedulePage(Desk& desk, JobHeader& header);

    /// F3 registers here too, though the page does not say so.
    Event<> on_registration_wanted;

    std::vector<ui::PageKey> keys() override;

private:
    /// A job without a planned start takes its dates from its orders. Nothing without any, or for too long a period.
    std::optional<ChartPeriod> check_period();
    QDate completion() const;
    void edit_work_period();
    void print();

    JobHeader& header_;
    ui::CheckBox* prints_amounts_ = new ui::CheckBox{"CheckBox7", "発注金額を印字する"};
};

}  // namespace ordering
