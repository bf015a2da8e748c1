#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/dialog.h"
#include "platform/ui/grid.h"

namespace common {

/// 税率表: edits the consumption-tax rates. Nothing is stored until "登　録".
class TaxRateDialog : public ui::Dialog {
public:
    explicit TaxRateDialog(db::Connection& shared);

private:
    void load();
    void register_rates();

    db::Connection& shared_;
    db::Dataset rates_;
    db::Value version_;  ///< Of the rates as they were read.
    ui::Grid* grid_ = nullptr;
};

}  // namespace common
