#include "common/screens/sales_status/sales_status_dialog.h"

#include "common/screens/focus_rules.h"
#include "common/screens/sales_status/sales_status_form.h"
#include "platform/system/clock.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace common {
namespace {

using namespace ui::keys;
using namespace ui::layout;

NameRule year_rule() {
    return {"NEN", [](ui::Edit& year) { year.set_text(full_year(year.text())); },
            [](ui::Edit& year) { year.set_text(plausible_year(year.text(), sys::today().year())); }};
}

}  // namespace

SalesStatusDialog::SalesStatusDialog(db::Connection& shared, db::Connection& local) : Dialog{"Form5", "月度営業状況"} {
    auto* keys = new ui::FunctionKeys{*this};
    auto* form = new SalesStatusForm{shared, local, *keys, SalesStatusForm::Host::dialog};
    Column{Grow{form}, keys}.spacing(0).fill(this, 0);
    resize(1008, 674);
    arrows_move_focus = true;
    escape_rejects = false;
    install_focus_rules(*this, {.own = {year_rule()}, .amounts = false, .codes = {}});

    keys->set(F1, "Ｈｅｌｐ", [] { ui::inform("月度営業状況にはヘルプの資料がありません。"); });
    keys->set(F2, "読　込", [form] { form->load(); });
    keys->set(F4, "頁切替", [form] { form->switch_page(); });
    keys->set(F12, "終　了", [this] { reject(); });

    on_show += [this, form] {
        if (const QWidget* owner = ui::front_window()) resize(owner->size());
        form->reset();
    };
}

}  // namespace common
