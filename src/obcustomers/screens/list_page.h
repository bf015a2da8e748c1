#pragma once

#include <span>

#include "obcustomers/screens/inspection_commands.h"
#include "platform/ui/grid.h"
#include "platform/ui/pages.h"

namespace obcustomers {

/// The columns of the list on screen, which its file has too.
extern const std::span<const ui::GridColumn> list_columns;

/// F2 loads, F5 finds a job, F8 and F9 mark and clear every target, F11 prints: on every page that shows the list.
std::vector<ui::PageKey> list_keys(InspectionCommands& commands);

/// 点検先一覧: the targets, one row for each job and reason. A double click marks a target or clears its mark.
class ListPage : public ui::Page {
public:
    ListPage(db::Dataset& targets, InspectionCommands& commands);

    /// And F10 exports the list.
    std::vector<ui::PageKey> keys() override;

private:
    InspectionCommands& commands_;
};

}  // namespace obcustomers
