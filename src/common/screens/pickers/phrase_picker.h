#pragma once

#include <optional>

#include "platform/db/dataset.h"
#include "platform/ui/dialog.h"
#include "platform/ui/grid.h"

namespace common {

/// メモ: the ready-made phrases of a category. They can be edited here, and are stored however the dialog is closed.
class PhrasePicker : public ui::Dialog {
public:
    explicit PhrasePicker(db::Connection& shared);

    /// OK on a blank row gives the empty text.
    std::optional<QString> pick(int category);

private:
    void load();
    bool store();

    db::Connection& shared_;
    int category_ = 0;
    QStringList stored_;
    db::Dataset phrases_;
    ui::Grid* grid_;
};

}  // namespace common
