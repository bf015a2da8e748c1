#pragma once

#include <optional>

#include "common/screens/pickers/picker_settings.h"
#include "platform/db/dataset.h"
#include "platform/ui/dialog.h"
#include "platform/ui/grid.h"

namespace common {

/// メモ: the ready-made phrases of a category. They can be edited here, and are stored however the dialog is closed,
/// unless another PC has changed them meanwhile. A list left as it was loaded writes nothing, so that merely picking a
/// phrase never undoes another PC's change.
class PhrasePicker : public ui::Dialog {
public:
    PhrasePicker(db::Connection& shared, const PickerSettings& settings);

    /// OK on a blank row gives the empty text.
    std::optional<QString> pick(int category);

private:
    void load();
    void take();
    bool store();

    db::Connection& shared_;
    const PickerSettings& settings_;
    int category_ = 0;
    QString chosen_;
    QStringList loaded_;
    db::Value version_;  ///< Of the category's rows, read as they were loaded.
    db::Dataset phrases_;
    ui::Grid* grid_;
};

}  // namespace common
