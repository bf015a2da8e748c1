#pragma once

#include <vector>

#include "obcustomers/rules/check_items.h"
#include "obcustomers/screens/inspection_commands.h"
#include "platform/db/dataset.h"
#include "platform/ui/buttons.h"
#include "platform/ui/pages.h"

namespace obcustomers {

/// 点検初期値: edits the check items of one period. Choosing another period loads nothing, so that a list can be
/// registered for several.
class CheckItemsPage : public ui::Page {
public:
    /// The page has no list, but the list's marks and its print answer here too, without captions.
    CheckItemsPage(db::Connection& shared, db::Connection& local, InspectionCommands& commands);

    /// F2 loads the period's items, Shift+F2 the built-in ones, F3 registers them.
    std::vector<ui::PageKey> keys() override;

private:
    void load();
    void reset_to_built_in();
    void register_items();
    void show_items(const std::vector<CheckItem>& items, int position = 1);
    void insert_blank_row();

    db::Connection& shared_;
    db::Connection& local_;
    InspectionCommands& commands_;
    db::Dataset items_{local_};
    ui::RadioGroup* period_ = new ui::RadioGroup{
        "RadioGroup2",
        {},
        {"完了検査", "１ヶ月点検", "３ヶ月点検", "６ヶ月点検", "　１年点検", "　２年点検", "　５年点検", "１０年点検"}};
};

}  // namespace obcustomers
