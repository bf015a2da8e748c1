#pragma once

#include <optional>
#include <vector>

#include "obcustomers/rules/check_items.h"
#include "obcustomers/screens/inspection_commands.h"
#include "platform/db/dataset.h"
#include "platform/ui/buttons.h"
#include "platform/ui/pages.h"

namespace obcustomers {

/// 点検初期値: edits the check items of one period. Choosing another period loads its items.
class CheckItemsPage : public ui::Page {
public:
    /// The page has no list, but the list's marks and its print answer here too, without captions.
    CheckItemsPage(db::Connection& shared, db::Connection& local, InspectionCommands& commands);

    /// F2 loads the period's items, Shift+F2 the built-in ones, F3 registers them.
    std::vector<ui::PageKey> keys() override;

    /// "点検初期値" while the items differ from those of the period as it was loaded or registered, else nothing.
    QString unregistered_change() const;

private:
    /// Asks first when the items have been changed.
    void reload();
    void load();
    /// Asks first as well.
    void reset_to_built_in();
    /// Whether an edit that is not registered may give way to the chosen period's items `by` gives; `asked` ends the
    /// question.
    bool may_replace(const QString& by, const QString& asked);
    void register_items();
    void show_items(const std::vector<CheckItem>& items, int position = 1);
    void insert_blank_row();
    bool is_changed() const;

    db::Connection& shared_;
    db::Connection& local_;
    InspectionCommands& commands_;
    db::Dataset items_{local_};
    ui::RadioGroup* period_ = new ui::RadioGroup{
        "RadioGroup2",
        {},
        {"完了検査", "１ヶ月点検", "３ヶ月点検", "６ヶ月点検", "　１年点検", "　２年点検", "　５年点検", "１０年点検"}};
    /// The period whose items the list holds, as they were stored when they were loaded or registered: a
    /// registration must still find them so.
    struct Loaded {
        int period;
        std::vector<CheckItem> items;
        db::Value version;
    };
    std::optional<Loaded> loaded_;
};

}  // namespace obcustomers
