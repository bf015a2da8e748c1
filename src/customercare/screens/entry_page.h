#pragma once

#include "common/screens/date_field.h"
#include "customercare/screens/customer_fields.h"
#include "platform/ui/layout.h"
#include "platform/ui/memo.h"
#include "platform/ui/pages.h"

namespace customercare {

/// What the reception and the handling have in common: a date, a customer with jobs and history, a line and a memo.
class EntryPage : public ui::Page {
public:
    /// F2 starts afresh, F3 registers.
    std::vector<ui::PageKey> keys() override;
    /// Asks first.
    void reset();
    virtual void register_entry() = 0;
    void start_today();
    /// Takes in a row of the lists with its customer, and comes to the front.
    virtual void open_listed(const db::Row& contact);

protected:
    /// `page` is 1 or 2, and numbers the controls.
    EntryPage(Desk& desk, int page, const QString& caption);

    /// `staff` follows the date, and `before_contents` stands ahead of the line.
    void lay_out(const QString& date_caption, const ui::layout::Item& staff, const ui::layout::Item& before_contents);

    virtual void clear_own_fields() = 0;
    /// Takes a contact of the customer who is shown into the entry.
    virtual void load(const db::Row& contact) = 0;

    /// Today, unless all three edits are filled, and shown so. A date that the filled edits do not make is refused.
    QDate entered_date();
    /// Shows the customer's jobs and history as they are now.
    void reload_customer();
    /// Tells the user when a registration has failed. Gives `succeeded`.
    static bool check(bool succeeded);

    Desk& desk_;
    db::Dataset jobs_{desk_.shared};
    common::DateField* const date_;
    CustomerFields* const customer_;
    ui::Edit* const number_;
    ui::Edit* const contents_;
    ui::Memo* const memo_;

private:
    ui::layout::Item history_part();

    const int page_;
    QString date_caption_;
    db::Dataset history_{desk_.shared};
};

}  // namespace customercare
