#include "materialsmaster/screens/unit_dialog.h"

#include "materialsmaster/rules/material.h"
#include "platform/ui/buttons.h"
#include "platform/ui/fonts.h"
#include "platform/ui/layout.h"

namespace materialsmaster {

using namespace ui::layout;

UnitDialog::UnitDialog(std::function<void(const QString&, const QString&)> replace) : Dialog{"Form4", "単位変換"} {
    setFont(ui::font(ui::mincho, 16));
    auto* run = new ui::Button{"Button1", "実　行", [this, replace = std::move(replace)] {
                                   if (before_->is_empty() || stored_unit(after_->text()).isEmpty()) return;
                                   replace(before_->text(), after_->text());
                                   accept();
                               }};
    ui::Button* cancel = cancel_button("BitBtn2");
    cancel->set_tab_stop(false);
    Column{Table{{none, "置換前", "置換後"}, {"単位", before_, after_}}, Space{8}, Row{stretch, run, cancel}}.fill(this,
                                                                                                                   16);
}

void UnitDialog::offer(const QString& unit) {
    before_->set_text(unit);
    before_->set_focus();
    run();
}

}  // namespace materialsmaster
