#pragma once

#include <memory>
#include <optional>

#include "platform/db/connection.h"
#include "platform/system/mute.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "salesassist/rules/funding/calculator.h"
#include "salesassist/screens/customer_keys.h"

namespace salesassist::funding {

class LoansPage;
class SchedulePage;
class TaxesPage;
class SimulationDialog;
class StampDutyDialog;

/// The funding plan as the main window sees it: three tabs, their dialogs, and the plan that they share.
/// The customer's tabs take part through the plan's `record_inputs()` and `record_results()`.
class FundingTabs {
public:
    /// The tabs offer `keys`.
    FundingTabs(db::Connection& shared, db::Connection& local, CustomerKeys& keys);
    ~FundingTabs();

    Plan& plan() { return plan_; }
    Calculator& calculator() { return calculator_; }
    // 資金計画, 税金概算 and 工程と資金, for the window to add to its pages.
    ui::Page& loans_page();
    ui::Page& taxes_page();
    ui::Page& schedule_page();
    SchedulePage& schedule() { return *schedule_; }

    /// Once at the start, before any plan is shown.
    void ensure_tables();

    /// The plan of the customer whose record has just been filled in; the company's defaults for one who has no plan,
    /// or no code yet. A failure is shown here.
    void show_plan_of(std::optional<int> customer);

    /// Inside the transaction that registers the customer. Refuses a plan that failed to load, and one with a date
    /// that is no date.
    void save_plan_of(int customer);

    /// 初期登録, after a question.
    void register_defaults();
    /// Whether the tax estimate's parameters have been typed and not registered by 初期登録.
    bool has_unregistered_defaults() const;
    void open_simulation();

private:
    void follow_record();
    void load(std::optional<int> customer);
    void save_defaults(void (&tell)(const QString&) = ui::inform);
    void edit_stamp_duties();

    db::Connection& shared_;
    db::Connection& local_;
    Plan plan_;
    Calculator calculator_;
    LoansPage* loans_;
    TaxesPage* taxes_;
    SchedulePage* schedule_;
    std::unique_ptr<StampDutyDialog> stamp_duties_;
    std::unique_ptr<SimulationDialog> simulation_;
    std::optional<int> customer_;
    bool load_failed_ = false;
    /// Of the company's defaults, as this PC last called them up or registered them.
    db::Value defaults_version_;
    Mute resetting_;
};

}  // namespace salesassist::funding
