#pragma once

#include "common/screens/date_field.h"
#include "common/screens/pickers/pickers.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "schedule/reports/process_chart.h"
#include "schedule/rules/scheduling.h"

namespace schedule {

/// The job, its dates and its staff. None of it is stored.
class JobHeader : public ui::Panel {
public:
    explicit JobHeader(common::Pickers& pickers);

    /// Once the header is in its window.
    void start();

    bool has_job() const { return !number->is_empty() && !name->is_empty(); }
    Anchor anchor() const { return static_cast<Anchor>(anchor_->index()); }
    common::DateField& date_of(Anchor anchor) const { return *anchor_dates_[static_cast<int>(anchor)]; }
    void show_dates(QDate start, QDate framing, QDate completion);
    ChartHeading chart_heading() const;

    ui::Edit* const number =
        new ui::Edit{"E_KOUJI_NO",
                     {.width = 176,
                      .max_length = 20,
                      .input = ui::InputMode::disabled,
                      .hint = "工事番号を入力してEnterキーを押すか ダブルクリックで工事を検索して呼び出します。"}};
    ui::Edit* const name = new ui::Edit{"E_kouji_name", {.input = ui::InputMode::disabled, .read_only = true}};

private:
    void pick_staff(ui::Edit* edit);

    common::Pickers& pickers_;
    ui::RadioGroup* anchor_ =
        new ui::RadioGroup{"RadioGroup1", "工期自動設定", {"着工日から", "建方工期から", "完成予定日から"}};
    common::DateField* created_;
    common::DateField* issued_;
    std::array<common::DateField*, 3> anchor_dates_;
    ui::Edit* sales_staff_ = new ui::Edit{"Edit11", {.input = ui::InputMode::disabled, .read_only = true}};
    ui::Edit* works_staff_ = new ui::Edit{"Edit12", {.input = ui::InputMode::disabled, .read_only = true}};
};

}  // namespace schedule
