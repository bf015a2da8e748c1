#pragma once

#include "customercare/screens/entry_page.h"
#include "customercare/screens/staff_field.h"

namespace customercare {

/// 対応: records what was done about a reception.
class HandlingPage : public EntryPage {
public:
    explicit HandlingPage(Desk& desk);

    void register_entry() override;

private:
    void take_listed(const db::Row& contact) override;
    void clear_own_fields() override { handled_by_->clear(); }
    void load(const db::Row& contact) override;
    QStringList entered() const override { return EntryPage::entered() << handled_by_->code_edit->text(); }

    StaffField* handled_by_ = new StaffField{"E_TAN_CD_2_2", "E_TANTOU_NAME_2_2", desk_, StaffField::Use::entry};
};

}  // namespace customercare
