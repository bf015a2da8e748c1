#include "estimating/screens/dialogs/account_picker.h"

#include "common/store/account_items.h"
#include "platform/ui/layout.h"

namespace estimating {
namespace {

const ui::GridColumn columns[] = {
    {.field = "CD", .width = 40},
    {.field = "NAME", .width = 120, .stretch = true},
};

}  // namespace

AccountPicker::AccountPicker(db::Connection& shared)
    : ListDialog{"kamoku_sen", "科目選択", {216, 338}, shared, columns} {
    using namespace ui::layout;
    Column{Grow{grid_}, Row{ok_button("BitBtn1"), cancel_button("BitBtn2")}}.fill(this, 4);
    grid_->set_titles_visible(false);
    grid_->set_indicator_visible(false);
    grid_->on_key += [this](ui::Key& key) {
        if (!key.is_character() || key.is(Qt::Key_Escape)) return;
        key.consume();
        take();
    };
}

std::optional<int> AccountPicker::pick() {
    common::open_account_items(shared_, list_);
    go_to_code("CD", last_code_);
    grid_->set_focus();
    if (!run()) return std::nullopt;
    return last_code_ = list_["CD"].integer();
}

}  // namespace estimating
