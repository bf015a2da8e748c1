#pragma once

#include "customercare/screens/desk.h"
#include "customercare/store/customer_details.h"
#include "platform/ui/edit.h"

namespace customercare {

/// The search key of an entry, and the customer that it has found.
class CustomerFields : public ui::Panel {
public:
    /// `page` is 1 or 2, and numbers the controls.
    CustomerFields(Desk& desk, int page);

    /// Another customer is shown, or none.
    Event<> on_change;
    /// The key has been emptied.
    Event<> on_clear;

    /// Whether a customer chosen with a double click also locks the key.
    bool locks_after_double_click = false;

    QString key() const { return key_->text(); }
    bool is_chosen() const { return !name_->is_empty(); }
    /// 0 unless a customer is chosen.
    int code() const { return is_chosen() ? shown_code_ : 0; }
    common::Customer customer() const;
    OtherContacts other() const { return {mobile_->text(), mobile_mail_->text(), mail_->text()}; }

    void show_customer(const common::Customer& customer);
    /// The key can be typed over while a customer is shown: this puts that customer's code back.
    void restore_key();
    void clear();

private:
    void look_up();
    void choose();
    void show_details(const common::Customer& customer);

    Desk& desk_;
    int shown_code_ = 0;
    ui::Edit* key_;
    ui::Edit* name_;
    ui::Edit* phone_;
    ui::Edit* address_1_;
    ui::Edit* address_2_;
    ui::Edit* mobile_;
    ui::Edit* mobile_mail_;
    ui::Edit* mail_;
};

}  // namespace customercare
