#include "obcustomers/screens/list_page.h"

#include "platform/ui/layout.h"

namespace obcustomers {

ListPage::ListPage(ui::Grid* grid, ListActions actions, std::function<void()> export_list)
    : Page{"TabSheet1", "点検先一覧"}, actions_{std::move(actions)}, export_list_{std::move(export_list)} {
    ui::layout::Item{grid}.fill(this, 4);
}

std::vector<ui::PageKey> ListPage::keys() {
    std::vector<ui::PageKey> keys = list_keys(actions_);
    keys.push_back({ui::keys::F10, "ファイル", export_list_});
    return keys;
}

}  // namespace obcustomers
