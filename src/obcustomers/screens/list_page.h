#pragma once

#include "obcustomers/screens/list_keys.h"
#include "platform/ui/grid.h"
#include "platform/ui/pages.h"

namespace obcustomers {

/// 点検先一覧: the targets, one row for each job and reason.
class ListPage : public ui::Page {
public:
    ListPage(ui::Grid* grid, ListActions actions, std::function<void()> export_list);

    /// And F10 exports the list.
    std::vector<ui::PageKey> keys() override;

private:
    ListActions actions_;
    std::function<void()> export_list_;
};

}  // namespace obcustomers
