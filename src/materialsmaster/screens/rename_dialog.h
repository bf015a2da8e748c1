#pragma once

#include <functional>
#include "materialsmaster/store/replacements.h"
#include "platform/ui/dialog.h"

namespace materialsmaster {

/// 部材名称修正
class RenameDialog : public ui::Dialog {
public:
    /// The dialog stays open when `rename` fails.
    RenameDialog(const MaterialName& before, std::function<void(const MaterialName& after)> rename);
};

}  // namespace materialsmaster
