#pragma once

#include <functional>
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"

namespace materialsmaster {

/// 単位変換. It keeps the new unit from one showing to the next.
class UnitDialog : public ui::Dialog {
public:
    /// The dialog stays open when `replace` fails.
    explicit UnitDialog(std::function<void(const QString& before, const QString& after)> replace);

    void offer(const QString& unit);

private:
    ui::Edit* before_ = new ui::Edit{"Edit7", {.width = 60, .max_length = 12, .input = ui::InputMode::hiragana}};
    // The materials' unit holds 6 bytes.
    ui::Edit* after_ =
        new ui::Edit{"Edit8", {.width = 60, .max_length = 6, .max_bytes = 6, .input = ui::InputMode::hiragana}};
};

}  // namespace materialsmaster
