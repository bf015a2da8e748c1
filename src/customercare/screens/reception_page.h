#pragma once

#include "customercare/screens/entry_page.h"
#include "customercare/screens/staff_field.h"

namespace customercare {

/// 受付: takes down a customer's call.
class ReceptionPage : public EntryPage {
public:
    explicit ReceptionPage(Desk& desk);

    /// And F11 prints.
    std::vector<ui::PageKey> keys() override;
    void register_entry() override;
    /// Registers, and then previews the response sheet.
    void print();

private:
    void clear_own_fields() override;
    void load(const db::Row& contact) override;
    QStringList entered() const override;
    common::CodeOptions category_options();
    /// Says so when a new reception has no customer to be filed under. Gives whether it has one.
    bool names_customer();
    /// The category as it is stored: none when it is empty. A text that is no code, and a code of no category
    /// other than the one that the contact was filed under, are refused at the field.
    std::optional<int> stored_category();
    void store();

    StaffField* received_by_ =
        new StaffField{"E_TAN_CD_1_1", "E_TANTOU_NAME_1_1", desk_, StaffField::Use::entry, common::Role::assigned};
    StaffField* passed_to_ =
        new StaffField{"E_TAN_CD_1_2", "E_TANTOU_NAME_1_2", desk_, StaffField::Use::entry, common::Role::assigned};
    common::CodeField* category_ = new common::CodeField{"E_UKE_CD", "ComboBox1", category_options()};
    /// The contact that was loaded, and the category it is filed under, which may have no name: 999, of an
    /// inspection that has fallen due.
    struct {
        int number = 0;
        std::optional<int> category;
    } filed_;
};

}  // namespace customercare
