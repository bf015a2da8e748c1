#pragma once

#include "obcustomers/screens/inspection_commands.h"
#include "platform/db/dataset.h"
#include "platform/ui/bound_edit.h"
#include "platform/ui/buttons.h"
#include "platform/ui/pages.h"

namespace obcustomers {

/// 工事情報: the job of the list's current row, with the customer's other jobs and the traders who worked on it.
class JobPage : public ui::Page {
public:
    JobPage(db::Connection& shared, db::Dataset& targets, InspectionCommands& commands);

    /// And F6 and F7 step through the list.
    std::vector<ui::PageKey> keys() override;

private:
    void load();
    void load_traders();

    db::Connection& shared_;
    db::Dataset& targets_;
    InspectionCommands& commands_;
    db::Dataset jobs_{shared_};
    db::Dataset traders_{shared_};
    ui::Edit* mobile_ = new ui::Edit{"携帯電話", {.read_only = true}};
    ui::Edit* mobile_mail_ = new ui::Edit{"携帯メール", {.read_only = true}};
    ui::Edit* mail_ = new ui::Edit{"Eメール", {.read_only = true}};
    ui::RadioGroup* source_ = new ui::RadioGroup{"RadioGroup1", "業者集計方法", {"仕入", "支払", "発注"}, {.index = 2}};
};

}  // namespace obcustomers
