#pragma once

#include <optional>

#include "common/screens/pickers/list_dialog.h"
#include "common/store/staff.h"

namespace common {

/// 担当者名検索: a narrow list of the current staff, which a typed reading narrows further.
class StaffPicker : public ListDialog {
public:
    explicit StaffPicker(db::Connection& shared);

    /// It opens where it was last placed, within the main window.
    std::optional<Staff> pick(Role role = Role::any);

private:
    void open_list();
    /// A final key, ended with Enter, may also be a code.
    void narrow(bool key_is_final);

    ui::Edit* key_ = new ui::Edit{"E_KEY", {.input = ui::InputMode::half_width_katakana}};
    Role role_ = Role::any;
    QRect owner_;
    QPoint corner_{50, 50};
};

}  // namespace common
