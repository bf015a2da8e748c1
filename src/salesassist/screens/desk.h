#pragma once

#include <map>
#include <optional>

#include "common/screens/pickers/pickers.h"
#include "common/store/databases.h"
#include "common/store/login_file.h"
#include "salesassist/rules/record.h"
#include "salesassist/screens/customer_keys.h"
#include "salesassist/screens/funding/funding_tabs.h"
#include "salesassist/store/customer_record.h"
#include "salesassist/store/family.h"
#include "salesassist/store/step_tables.h"

namespace salesassist {

/// What all pages share: the customer on screen, with the family, the steps and the funding plan, and the keys with
/// which every tab works on the customer.
class Desk {
public:
    explicit Desk(db::Connection& shared_database, db::MakingWatch* making = nullptr);

    db::Connection& shared;
    common::LocalDatabase local;
    common::Pickers pickers{shared, &local};
    common::LoginFile login;
    CustomerKeys keys;

    funding::FundingTabs funding{shared, local, keys};
    /// The texts of the customer's two tabs and of the three funding tabs, by the names of their controls.
    funding::Plan& sheet = funding.plan();
    Family family{shared, local};
    StepTables steps{local};

    /// A customer has been opened from a list.
    Event<> on_opened;

    /// Nothing while a new customer is being entered.
    std::optional<int> customer() const;
    const QString& customer_name() const { return sheet.text("E_T_NAME01"); }
    /// -1 while none is chosen.
    int sales_category() const;

    /// Under the name of the customer master, the program keeps only the records, and leaves the steps alone.
    static bool keeps_only_records();

    /// Brings the tables up to date, and begins with an empty record.
    void start();
    /// An empty record, with the company's plan.
    void clear();
    /// From a list. A row without a code opens nothing.
    void open_customer(int code);
    /// A customer who was picked, with the steps registered for the customer, or else the master's.
    void call_up(int code);

    /// Takes in what is being typed into the grids.
    void finish_editing();
    void load_master_steps();
    /// The user has chosen a sales category: its steps replace those on screen, unless the customer has some stored.
    void follow_sales_category();

    /// The grids do not hold the customer's steps, and must not be registered over them.
    bool steps_are_unread = false;
    /// The user has typed, chosen or ticked something since the customer was called up, cleared or registered.
    bool has_typed_change = false;
    /// Of each class of a category's master, by category and class, as this PC last called it up or registered it.
    std::map<std::pair<int, int>, db::Value> master_versions;
    /// The customer on screen as it was read or last registered.
    std::optional<StoredCustomer> opened;
    /// The new customer on screen was registered as the connection was lost, and whether it is stored was not known.
    bool new_customer_unsettled = false;

    /// What the screen holds that is not registered, as the user knows it, or nothing.
    QString unregistered_change() const;

private:
    /// Calling up a customer drops what was typed since the customer was called up and puts back the tax estimate's
    /// parameters that were typed since 初期登録: asks first, and No keeps what is on screen.
    bool may_call_up() const;
    void show_customer(int code);
    void load_own_steps();
    void load_steps(const std::function<void()>& load);
};

}  // namespace salesassist
