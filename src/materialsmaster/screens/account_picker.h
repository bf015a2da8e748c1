#pragma once

#include <optional>
#include "common/screens/pickers/list_dialog.h"

namespace materialsmaster {

/// 科目: Enter or a double click takes an account item.
class AccountPicker : public common::ListDialog {
public:
    explicit AccountPicker(db::Connection& shared);

    std::optional<int> pick();
};

}  // namespace materialsmaster
