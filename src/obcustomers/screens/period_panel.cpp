#include "obcustomers/screens/period_panel.h"

#include "platform/system/clock.h"
#include "platform/ui/layout.h"

namespace obcustomers {
namespace {

using namespace ui::layout;

/// In the order of their periods, from 1.
const struct {
    const char* label;
    int months;
} periodic_inspections[] = {{"１ヶ月点検", 1}, {"３ヶ月点検", 3}, {"６ヶ月点検", 6},  {"１年点検", 12},
                            {"２年点検", 24},  {"５年点検", 60},  {"１０年点検", 120}};

common::DateField* period_date(const QString& number, const QString& caption) {
    return new common::DateField{number,
                                 {.limits = common::DateLimits::known_month_end,
                                  .end_key = common::EndKey::moves_caret,
                                  .calendar = false,
                                  .day_caption = caption}};
}

ui::Edit* count_edit(const QString& name, int digits) {
    return new ui::Edit{name,
                        {.width = 36,
                         .max_length = digits,
                         .digits_only = true,
                         .align = ui::Align::right,
                         .input = ui::InputMode::closed}};
}

/// What a year edit may hold, in the years that people mean.
constexpr text::NumberRange years{1900, 2100};

Month month_of(const common::DateField& date) {
    return {date.year->integer(), date.month->integer()};
}

}  // namespace

PeriodPanel::PeriodPanel()
    : from{period_date("01", "日から")},
      to_{period_date("02", "日まで")},
      custom_years_{count_edit("SaNumEdit1", 4)},
      custom_months_{count_edit("SaNumEdit2", 2)} {
    std::vector<Item> boxes{completion_};
    for (const auto& inspection : periodic_inspections) {
        periodic_.push_back(
            new ui::CheckBox{"CheckBox" + QString::number(periodic_.size() + 1), inspection.label, true});
        boxes.push_back(periodic_.back());
    }
    boxes.push_back(stretch);
    Column{
        Row{"点検期間", from, to_, Space{16}, custom_, custom_years_, "年", custom_months_, "ヶ月点検", Space{16},
            all_completed_, stretch},
        Row{boxes},
    }
        .fill(this, 0);

    follow_months();
    from->set_date(sys::today().addDays(1 - sys::today().day()));
}

void PeriodPanel::follow_months() {
    const auto end_with_month = [this] { to_->day->set_integer(to_->last_day()); };
    to_->month->on_change += end_with_month;
    from->month->on_change += [this, end_with_month] {
        to_->year->set_text(from->year->text());
        to_->month->set_text(from->month->text());
        end_with_month();
    };
}

std::vector<Inspection> PeriodPanel::inspections() const {
    if (all_completed_->checked()) return {any_completion()};
    // A year before the first completions lists every completion, as an empty one does; letters, and a number that
    // is no year at all, are no such choice. The months take digits alone.
    const std::pair<ui::Edit*, const char*> typed[] = {{from->year, "点検期間の開始年"},
                                                       {to_->year, "点検期間の終了年"}};
    for (const auto& [edit, field] : typed) edit->stored_integer(field, years);
    if (!is_plausible(month_of(*from))) return {any_plausible_completion()};

    const auto ago = [this](int months) { return months_before(month_of(*from), month_of(*to_), months); };
    std::vector<Inspection> due;
    for (int i = 0; i < std::ssize(periodic_); ++i) {
        if (periodic_[i]->checked()) due.push_back({periodic_[i]->text(), i + 1, ago(periodic_inspections[i].months)});
    }
    const auto custom_range = ago(12 * custom_years_->integer() + custom_months_->integer());
    if (custom_->checked()) due.push_back({.label = custom_->text(), .completed = custom_range});
    if (completion_->checked())
        due.push_back({.label = completion_->text(), .completed = custom_range, .or_planned = true});
    return due;
}

}  // namespace obcustomers
