#pragma once

#include <array>
#include <optional>

#include "common/screens/pickers/list_dialog.h"
#include "common/store/estimates.h"
#include "platform/ui/combo_box.h"

namespace common {

/// 見積検索: finds a registered estimate. Leaving any field searches again.
class EstimatePicker : public ListDialog {
public:
    explicit EstimatePicker(db::Connection& shared);

    /// The estimate's number; 0 for OK on an empty list.
    std::optional<int> pick();

private:
    std::array<ui::Edit*, 6> fields() const { return {customer_, job_, estimator_, sales_staff_, lowest_, highest_}; }
    EstimateSearch wanted() const;
    void search();
    void reset();

    bool sorted_descending_ = false;
    ui::Edit* customer_ = name_filter("E_UKE_NAME");
    ui::Edit* job_ = name_filter("E_KOUJI_NAME");
    ui::Edit* estimator_ = name_filter("E_TANTOU_2");
    ui::Edit* sales_staff_ = name_filter("E_TANTOU_1");
    ui::Edit* lowest_ = number_filter("DBE_K_NO1");
    ui::Edit* highest_ = number_filter("DBE_K_NO2");
    ui::ComboBox* status_;
};

}  // namespace common
