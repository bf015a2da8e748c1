#include "salesassist/screens/lists/lists_page.h"

#include "platform/ui/errors.h"
#include "platform/ui/layout.h"

namespace salesassist {

ListsPage::ListsPage(Desk& desk)
    : Page{"TabSheet7", "顧客情報一覧"},
      desk_{desk},
      board_{new BoardPage{desk}},
      customers_{new CustomersPage{desk}},
      agenda_{new AgendaPage{desk}} {
    auto* lists = new ui::Pages{"PageControl3"};
    lists->add(board_);
    lists->add(customers_);
    lists->add(agenda_);
    ui::layout::Item{lists}.fill(this, 6);

    desk_.keys.on_change += [this] { show_keys_again(); };
    on_show += [this] {
        if (!customers_->is_active()) return board_->propose_month();
        ui::guarded([this] { customers_->load(); });
    };
}

std::vector<ui::PageKey> ListsPage::keys() {
    using namespace ui::keys;
    std::vector<ui::PageKey> keys = desk_.keys.offer({.names_archive = false, .names_deletion = false});
    keys.push_back({F2, "読　込", [this] { load(); }});
    // Nothing on a list is registered.
    keys.push_back({F3, {}, {}});
    return keys;
}

void ListsPage::load() {
    if (board_->is_active()) board_->load();
    if (customers_->is_active()) customers_->load();
    if (agenda_->is_active()) agenda_->load();
}

}  // namespace salesassist
