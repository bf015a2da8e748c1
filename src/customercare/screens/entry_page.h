#pragma once

#include "common/screens/date_field.h"
#include "customercare/screens/customer_fields.h"
#include "customercare/store/contact_log.h"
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
    /// Calls up a contact of the lists afresh with its customer, and comes to the front; an entry that is not
    /// registered is asked about first.
    void open_listed(const db::Row& contact);

    /// What has been entered here and not registered, named as the screen names it, or nothing.
    QString unregistered_change() const;
    /// The page that may show the same contact: what this PC registers there is no other PC's change to it.
    void set_sibling(EntryPage& sibling) { sibling_ = &sibling; }

protected:
    /// `page` is 1 or 2, and numbers the controls. `change` names what is entered here.
    EntryPage(Desk& desk, int page, const QString& caption, const QString& change);

    /// `staff` follows the date, and `before_contents` stands ahead of the line.
    void lay_out(const QString& date_caption, const ui::layout::Item& staff, const ui::layout::Item& before_contents);

    /// What `open_listed` does once nothing stands in its way.
    virtual void take_listed(const db::Row& contact);
    virtual void clear_own_fields() = 0;
    /// Takes a contact of the customer who is shown into the entry.
    virtual void load(const db::Row& contact) = 0;
    /// What the user has entered, to tell a change by.
    virtual QStringList entered() const;

    /// The contact as it is stored now, with its version, for the entry; a contact that is gone is refused.
    db::Row call_up(int number);
    /// Takes the contact that was called up into the entry.
    void show_contact(const db::Row& contact);
    /// Once a registration has gone through: the entry is what is stored.
    void registered(const CalledUp& registration);

    /// Today, unless all three edits are filled, and shown so. A date that the filled edits do not make is refused.
    QDate entered_date();
    /// Shows the customer's jobs and history as they are now.
    void reload_customer();

    Desk& desk_;
    db::Dataset jobs_{desk_.shared};
    common::DateField* const date_;
    CustomerFields* const customer_;
    ui::Edit* const number_;
    ui::Edit* const contents_;
    ui::Memo* const memo_;

    /// The contact that the entry holds, none for a new one.
    CalledUp called_up_;

private:
    ui::layout::Item history_part();
    /// Whether the entry may give way to the contact numbered `number`: a change that is not registered is asked about.
    bool may_replace_with(int number) const;
    /// Another page of this PC has registered the contact, whose entry here it has not changed.
    void follow(const CalledUp& before, const CalledUp& after);
    void mark_unchanged() { unchanged_ = entered(); }

    const int page_;
    const QString change_;
    QString date_caption_;
    EntryPage* sibling_ = nullptr;
    QStringList unchanged_;
    db::Dataset history_{desk_.shared};
};

}  // namespace customercare
