#pragma once

#include <optional>

#include "common/screens/pickers/list_dialog.h"

namespace estimating {

/// 科目選択: opens on the item chosen last. Any character key chooses.
class AccountPicker : public common::ListDialog {
public:
    explicit AccountPicker(db::Connection& shared);

    std::optional<int> pick();

private:
    int last_code_ = 0;
};

}  // namespace estimating
