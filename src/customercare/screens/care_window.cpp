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
        // What is registered here would leave them out of date.
        page->on_show += [this] {
            all_contacts_->close_list();
            open_contacts_->close_list();
        };
    }
    for (ListPage* page : {all_contacts_, open_contacts_}) pages->add(page);
    set_contents(Column{progress_, Grow{pages}}.spacing(0), 4);
    move(0, 0);

    set_help_and_exit_keys();
    // The key is offered on every page, but a contact, once recorded, stays in the log.
    keys_.set(Shift + F4, "削　除", [] { ui::inform("受付対応の記録は削除できません。"); });
    pages->show_keys_on(keys_);
    // Closing asks only when an entry would be lost.
    asks_before_closing = Asks::never;
    unregistered_change = [this] {
        QStringList changes;
        for (const EntryPage* page : std::initializer_list<EntryPage*>{reception_, handling_})
            if (const QString change = page->unregistered_change(); !change.isEmpty()) changes << change;
        return changes.join("と");
    };
    reception_->set_sibling(*handling_);
    handling_->set_sibling(*reception_);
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

}  // namespace customercare
