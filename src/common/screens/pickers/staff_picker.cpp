#include "common/screens/pickers/staff_picker.h"

#include <QScreen>
#include <algorithm>

#include "common/rules/short_names.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace common {
namespace {

using namespace ui::layout;

constexpr int dialog_width = 360;

const ui::GridColumn columns[] = {
    {.field = "CD", .width = 64},
    {.field = "CD_KEY", .width = 80},
    {.field = "NAME", .width = 120, .stretch = true},
};

}  // namespace

StaffPicker::StaffPicker(db::Connection& shared)
    : ListDialog{"Form_tantou_sel", "担当者名検索", {dialog_width, 200}, shared, columns} {
    Column{Row{"ﾌﾘｶﾞﾅ", key_}, grid_}.fill(this, 4);
    grid_->set_titles_visible(false);
    grid_->set_hint("ダブルクリックで担当者を選択して下さい。");

    key_->on_change += [this] {
        if (isVisible()) narrow(false);
    };
    key_->on_return += [this] {
        key_->set_text(search_key(key_->text()));
        narrow(true);
        grid_->set_focus();
    };
}

std::optional<Staff> StaffPicker::pick(Role role) {
    role_ = role;
    owner_ = owner_geometry();
    key_->clear();
    open_list();

    corner_ = wanted_place().value_or(corner_);
    const int left = corner_.x() < owner_.left() ? owner_.left() + 10 : corner_.x();
    place_at({std::min(left, owner_.right() + 1 - dialog_width), std::max(corner_.y(), owner_.top())});
    key_->set_focus();
    if (!run() || list_.is_empty()) return std::nullopt;
    return Staff{list_["CD"].integer(), list_["NAME"].text(), list_["CD_SITEN"].text()};
}

void StaffPicker::open_list() {
    staff_query({role_}).open(list_);
    resize(dialog_width, list_.is_empty() ? 200 : 20 * list_.count() + 80);
    if (list_.is_empty()) staff_query({}).open(list_);
    if (list_.is_empty()) ui::inform("社員登録で担当者を登録してください。");
}

void StaffPicker::narrow(bool key_is_final) {
    staff_query({role_, search_key(key_->text()), key_is_final}).open(list_);
    const int room = owner_.bottom() + 1 - y();
    const int rows = list_.count();
    const int room_needed = key_is_final ? 24 * (rows + 1) + 42 : 66;
    const int wanted = room < room_needed ? room + 70 : 25 * rows + 75;
    resize(dialog_width, std::min(wanted, screen()->availableGeometry().bottom() + 1 - geometry().top()));
}

}  // namespace common
