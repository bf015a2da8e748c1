#include "customercare/screens/care_window.h"

#include "common/screens/focus_rules.h"
#include "common/screens/pickers/customer_picker.h"
#include "platform/db/error.h"
#include "platform/system/paths.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace customercare {

using namespace ui::keys;
using namespace ui::layout;

CareWindow::CareWindow() : MainWindow{"受付対応", {1024, 768}} {
    auto* pages = new ui::Pages{"PageControl1"};
    for (EntryPage* page : std::initializer_list<EntryPage*>{reception_, handling_}) {
        pages->add(page);
        page->on_show += [=, this] { set_entry_keys(*page); };
    }
    for (ListPage* page : {all_contacts_, open_contacts_}) {
        pages->add(page);
        page->on_show += [=, this] { set_list_keys(*page); };
    }
    set_contents(Column{progress_, Grow{pages}}.spacing(0), 4);
    move(0, 0);

    set_help_and_exit_keys();
    // The key is offered on every page, but a contact, once recorded, stays in the log.
    keys_.set(Shift + F4, "削　除", [] { ui::inform("受付対応の記録は削除できません。"); });
    set_entry_keys(*reception_);
    may_close = {};
    common::install_focus_rules(*this);
    on_show += [this] { start(); };
}

void CareWindow::start() {
    sys::make_folder_path("..\\local\\disp_01");
    desk_.pickers.settings.only_customers_with_code = true;
    desk_.pickers.customer().match_from_start(true);
    handling_->start_today();
    reception_->start_today();
    try {
        desk_.categories.read();
    } catch (const db::Error&) {
        // The built-in categories serve meanwhile, and the first action that needs the database reports it.
    }
    all_contacts_->offer_categories();
    open_contacts_->offer_categories();
}

void CareWindow::set_entry_keys(EntryPage& page) {
    keys_.set(F2, "初期化", [&page] { page.reset(); });
    keys_.set(F3, "登　録", [&page] { page.register_entry(); });
    keys_.clear(F10);
    &page == reception_ ? keys_.set(F11, "印　刷", [this] { reception_->print(); }) : keys_.clear(F11);

    // What is registered here would leave them out of date.
    all_contacts_->close_list();
    open_contacts_->close_list();
}

void CareWindow::set_list_keys(ListPage& page) {
    keys_.set(F2, "読　込", [&page] { page.load(); });
    keys_.clear(F3);
    keys_.set(F10, "ﾌｧｲﾙ", [this, &page] { page.export_list(*progress_); });
    keys_.clear(F11);
}

}  // namespace customercare
