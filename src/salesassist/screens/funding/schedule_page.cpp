#include "salesassist/screens/funding/schedule_page.h"

#include "common/rules/date_entry.h"
#include "platform/system/clock.h"
#include "platform/text/stored_text.h"
#include "platform/ui/messages.h"
#include "salesassist/rules/funding/annuity.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/rules/funding/schedule.h"

namespace salesassist::funding {

using namespace ui::layout;

namespace {

bool starts_an_interval(int number) {
    return number >= milestone::start_of_works && number < milestone::hand_over;
}

}  // namespace

SchedulePage::SchedulePage(Plan& plan, Calculator& calculator, CustomerKeys& keys)
    : PlanPage{"TabSheet6", "工程と資金", plan, calculator, keys, PlanSheet::schedule} {
    std::vector<Line> lines{{centred("工　程"), centred("予定日"), Space{24}, centred("お支払い"), none,
                             centred("お支払金額"), centred("自己資金"), centred("借入資金")}};
    for (int number = 1; number <= milestone_count; ++number) {
        lines.push_back(milestone_line(number));
        if (payment_at(number) > 1) lines.push_back(line_below(number));
    }
    Scroll{Column{Row{Table{lines}.spacing(line_gap), stretch}, stretch}}.fill(this, 6);

    on_show += [this] {
        calculator_.calculate_loans();
        calculator_.calculate_payments();
        dates_.front()->set_focus();
    };
}

SchedulePage::Line SchedulePage::milestone_line(int number) {
    Line line{preset(numbered("koutei_", number), 200), date(number), none};
    if (payment_at(number) == 0) return line;
    const Line payment = payment_cells(number);
    line.insert(line.end(), payment.begin(), payment.end());
    return line;
}

SchedulePage::Line SchedulePage::line_below(int number) {
    Line line{none, none, none, Span{5, preset(numbered("koutei_", number, "_3"), 0)}};
    if (starts_an_interval(number)) {
        ui::Edit* days = preset(interval_after(number), 40);
        days->on_exit += [this, number] { chain_from(number); };
        line[1] = Row{stretch, "▼", days, "日間", stretch}.spacing(3);
    }
    return line;
}

SchedulePage::Line SchedulePage::payment_cells(int milestone_number) {
    const int payment = payment_at(milestone_number);
    const bool is_for_land = payment == 1;
    Line cells{preset(numbered("koutei_", is_for_land ? 1 : milestone_number, "_2"), 220), none};

    if (is_for_land) {
        cells[1] = Row{Space{6}, date(milestone::land_payment), Space{6}};
    } else if (const QString share = share_of(payment); !share.isEmpty()) {
        const Action recalculate = [this] { calculator_.calculate_payments(); };
        cells[1] =
            Row{stretch, preset(share, 36, payment < payment_count ? recalculate : Action{}), "%", Space{6}}.spacing(3);
    }

    const QString name = numbered("kin_siharai", payment);
    ui::Edit* amount = is_for_land                  ? land_payment()
                       : plan_field(name).read_only ? edit(name)
                                                    : preset(name, amount_width);
    for (ui::Edit* cell : {amount, as_result(edit(name + "_2")), as_result(edit(name + "_3"))}) {
        cells.push_back(Row{cell, "円", Space{6}}.spacing(3));
    }
    return cells;
}

ui::Edit* SchedulePage::land_payment() {
    ui::Edit* amount = edit("kin_siharai01");
    // A text that is no number stays as it was typed, for the registration to refuse.
    const auto reformat = [amount](const QString& pattern) {
        if (amount->is_empty() || text::read_amount(amount->text())) {
            amount->set_number(cut_to_whole(amount->number()), pattern);
        }
    };
    amount->on_enter += [amount, reformat] {
        reformat("#");
        amount->selectAll();
    };
    amount->on_exit += [reformat] { reformat(yen); };
    amount->on_return += [this, amount] {
        calculator_.calculate_payments();
        amount->focus_next();
    };
    return amount;
}

common::DateField* SchedulePage::date(int number) {
    auto* field = new common::DateField{numbered({}, number), {.limits = common::DateLimits::known_month_end}};
    for (ui::Edit* part : field->edits()) tie_to(plan_, part)->setFixedHeight(line_height);

    dates_.at(number - 1) = field;
    if (number == milestone::contract) field->year->on_change += [this, number] { limit_day(plan_, number); };
    if (starts_an_interval(number)) {
        field->day->on_exit += [this, number] { chain_from(number); };
        field->on_pick += [this, number] { chain_from(number); };
    }
    if (number > milestone::start_of_works && number <= milestone::hand_over)
        field->on_pick += [field] { field->set_focus(); };
    return field;
}

ui::Edit* SchedulePage::preset(const QString& name, int width, const Action& on_entry) {
    ui::Edit* made = edit(name, width, on_entry);
    made->set_color(light_yellow);
    made->set_tab_stop(false);
    return made;
}

void SchedulePage::settle_dates() {
    const QDate today = sys::today();
    for (int number = 1; number <= date_count; ++number) {
        common::DateField& field = *dates_.at(number - 1);
        field.month->set_text(common::tidy_month(field.month->text(), today));
        field.day->set_text(common::tidy_day(field.day->text()));
        if (starts_an_interval(number)) chain_from(number);
    }
    dates_.front()->day->set_focus();
}

void SchedulePage::chain_from(int number) {
    if (!chain_milestones(plan_, number, sys::today())) ui::inform(text::invalid_date_message);
}

}  // namespace salesassist::funding
