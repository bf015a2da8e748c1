#pragma once

#include "common/screens/date_field.h"
#include "platform/ui/buttons.h"
#include "platform/ui/grid.h"
#include "platform/ui/pages.h"
#include "schedule/screens/desk.h"
#include "schedule/store/calendars.h"

namespace schedule {

/// 休日設定: lists a range of dates with the weekly holidays, takes further ones by click, and registers the list.
class HolidayPage : public ui::Page {
public:
    explicit HolidayPage(Desk& desk);

    /// From the first of this month to the end of the same month next year.
    void preset_range();
    /// A list made or changed and not registered: the next start begins without it.
    bool has_unregistered_change() const { return changed_; }

private:
    void lay_out();
    void tidy_first_day();
    void tidy_last_year();
    /// Nothing, after a message, unless both dates can be read.
    std::optional<Period> range();
    WeeklyHolidays weekly_holidays() const;

    void create_list();
    void reset_list();
    void toggle_day();
    void register_list();

    Desk& desk_;
    db::Dataset days_;
    ui::Grid* grid_;
    common::DateField* first_;
    common::DateField* last_;
    std::vector<ui::CheckBox*> weekdays_;
    /// What the company's calendar was over the list's dates when the list was made or last registered.
    std::optional<db::Value> seen_;
    bool changed_ = false;
};

}  // namespace schedule
