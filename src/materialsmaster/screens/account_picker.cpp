#include "materialsmaster/screens/account_picker.h"

#include "common/store/account_items.h"
#include "platform/ui/layout.h"

namespace materialsmaster {
namespace {

const ui::GridColumn columns[] = {{.field = "CD", .width = 38}, {.field = "NAME", .width = 160, .stretch = true}};

}  // namespace

AccountPicker::AccountPicker(db::Connection& shared) : ListDialog{"Form_kamoku", "科目", {235, 404}, shared, columns} {
    ui::layout::Item{grid_}.fill(this, 0);
    grid_->set_titles_visible(false);
    grid_->set_indicator_visible(false);
}

std::optional<int> AccountPicker::pick() {
    common::open_account_items(shared_, list_);
    grid_->set_focus();
    return run() ? std::optional{list_["CD"].integer()} : std::nullopt;
}

}  // namespace materialsmaster
