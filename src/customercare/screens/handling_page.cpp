#include "customercare/screens/handling_page.h"

#include "customercare/store/contact_log.h"
#include "platform/system/clock.h"
#include "platform/ui/messages.h"

namespace customercare {

HandlingPage::HandlingPage(Desk& desk) : EntryPage{desk, 2, "　対　応　", "対応内容"} {
    customer_->locks_after_double_click = true;
    lay_out("処理日", ui::layout::Row{"処理担当", handled_by_}, "処理内容");
    memo_->setPlaceholderText("処理メモ");
}

void HandlingPage::take_listed(const db::Row& contact) {
    date_->set_date(sys::today());
    EntryPage::take_listed(contact);
}

void HandlingPage::load(const db::Row& contact) {
    handled_by_->load(contact["S_TANTOU"]);
    contents_->set_text(contact["BIKOU2"].text());
    memo_->set_text(contact["MEMO2"].text());
}

void HandlingPage::register_entry() {
    if (called_up_.number == 0) return ui::inform("対応する受付を、受付一覧か未処理一覧から選んでください。");
    Handling handling{.date = entered_date()};
    handling.handled_by = handled_by_->stored_code("処理担当");
    handling.contents = contents_->text();
    handling.memo = memo_->text();
    registered(register_handling(desk_.shared, handling, called_up_));
    reload_customer();
    ui::inform("登録しました。");
}

}  // namespace customercare
