#pragma once

#include "common/screens/date_field.h"
#include "platform/ui/pages.h"
#include "salesassist/screens/code_fields.h"
#include "salesassist/store/customer_lists.h"

namespace salesassist {

/// 個別日程表: who has steps planned or done in a period, and which.
class AgendaPage : public ui::Page {
public:
    explicit AgendaPage(Desk& desk);

    void load();

private:
    void propose_period();

    Desk& desk_;
    db::Dataset customers_{desk_.shared};
    db::Dataset steps_{desk_.shared};
    Period period_;  ///< Of the lists on screen.
    common::DateField* from_ =
        new common::DateField{"_01", {.limits = common::DateLimits::none, .day_caption = "日～"}};
    common::DateField* to_ = new common::DateField{"_02", {.limits = common::DateLimits::none}};
    common::CodeField* salesperson_ = salesperson_field(desk_, "E_TANTOU_CD3", "ComboBox15");
};

}  // namespace salesassist
