#include "salesassist/screens/funding/funding_tabs.h"

#include "platform/text/failure.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/rules/funding/schedule.h"
#include "salesassist/screens/funding/loans_page.h"
#include "salesassist/screens/funding/schedule_page.h"
#include "salesassist/screens/funding/simulation_dialog.h"
#include "salesassist/screens/funding/stamp_duty_dialog.h"
#include "salesassist/screens/funding/taxes_page.h"
#include "salesassist/store/funding/customer_plan.h"
#include "salesassist/store/funding/default_plan.h"
#include "salesassist/store/funding/tariffs.h"

namespace salesassist::funding {

FundingTabs::FundingTabs(db::Connection& shared, db::Connection& local, CustomerKeys& keys)
    : shared_{shared},
      local_{local},
      calculator_{plan_, stored_tariffs(shared)},
      loans_{new LoansPage{plan_, calculator_, keys, [this] { edit_stamp_duties(); }}},
      taxes_{new TaxesPage{plan_, calculator_, keys}},
      schedule_{new SchedulePage{plan_, calculator_, keys}} {
    calculator_.on_failure += ui::show_error;
    follow_record();
}

FundingTabs::~FundingTabs() = default;

ui::Page& FundingTabs::loans_page() {
    return *loans_;
}

ui::Page& FundingTabs::taxes_page() {
    return *taxes_;
}

ui::Page& FundingTabs::schedule_page() {
    return *schedule_;
}

void FundingTabs::follow_record() {
    for (const QString& name : price_inputs()) {
        const auto recalculate =
            name == "E_TAX_RATE" ? &Calculator::recalculate_as_rate_is_typed : &Calculator::recalculate_all;
        plan_.on_change(name) += [this, recalculate] { (calculator_.*recalculate)(); };
    }
    for (const char* name : {"E_KINTEMOTI1", "E_KINTEMOTI2"})
        plan_.on_change(name) += [this] { calculate_amount_to_borrow(plan_); };

    // The contract date stands on 基本情報 too, and can be typed in either place.
    for (const char* part : {"NEN", "TUKI", "HI"}) {
        const QString in_plan = numbered(part, milestone::contract);
        const QString in_record = in_plan + "_2";
        plan_.on_change(in_record) += [=, this] { plan_.set_text(in_plan, plan_.text(in_record)); };
        plan_.on_change(in_plan) += [=, this] {
            if (!resetting_) plan_.set_text(in_record, plan_.text(in_plan));
        };
    }
}

void FundingTabs::ensure_tables() {
    ensure_customer_plans(shared_);
    ensure_stamp_brackets(shared_);
}

void FundingTabs::show_plan_of(std::optional<int> customer) {
    if (simulation_ && (!customer || customer != customer_)) simulation_->forget_customer();
    customer_ = customer;
    {
        const auto quiet = resetting_.hold();
        plan_.reset();
        plan_.set_date(milestone::contract, {plan_.text("NEN06_2"), plan_.text("TUKI06_2"), plan_.text("HI06_2")});
    }
    load_failed_ = !ui::guarded([&] { load(customer); }) && customer;
    taxes_->forget_typed_parameters();
    calculator_.calculate_loans();
}

void FundingTabs::load(std::optional<int> customer) {
    // As a new site first starts, the default plan is registered while the window loads; the user hears of it then.
    defaults_version_ = default_plan_version(shared_);
    if (!load_default_plan(shared_, plan_)) ui::guarded([this] { save_defaults(ui::inform_afterwards); });
    calculator_.calculate_loans();
    calculator_.recalculate_all();
    // Last, so that the stored payments stand as they were agreed.
    if (customer) load_customer_plan(shared_, *customer, plan_);
}

void FundingTabs::save_plan_of(int customer) {
    if (load_failed_) throw Failure{"資金計画を読み込めなかったため登録できません。お客様を呼び出し直してください。"};
    save_customer_plan(shared_, customer, plan_);
    customer_ = customer;
}

void FundingTabs::register_defaults() {
    if (ui::confirm("設定項目及び計算初期値を登録してよろしいですか？")) save_defaults();
}

bool FundingTabs::has_unregistered_defaults() const {
    return taxes_->has_typed_parameters();
}

void FundingTabs::save_defaults(void (&tell)(const QString&)) {
    defaults_version_ = save_default_plan(shared_, local_, plan_, &defaults_version_);
    taxes_->forget_typed_parameters();
    tell("登録しました。");
}

void FundingTabs::open_simulation() {
    if (!simulation_) simulation_ = std::make_unique<SimulationDialog>(shared_, plan_);
    simulation_->run();
}

void FundingTabs::edit_stamp_duties() {
    if (!stamp_duties_) stamp_duties_ = std::make_unique<StampDutyDialog>(shared_, local_);
    stamp_duties_->run();
}

}  // namespace salesassist::funding
