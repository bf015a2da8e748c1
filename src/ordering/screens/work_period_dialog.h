#pragma once

#include <array>

#include "common/screens/date_field.h"
#include "ordering/rules/work_period.h"
#include "ordering/store/work_tables.h"
#include "platform/ui/dialog.h"
#include "platform/ui/label.h"

namespace ordering {

/// 工期設定: the five stages of a budget row, with their dates and progress payments.
class WorkPeriodDialog : public ui::Dialog {
public:
    explicit WorkPeriodDialog(WorkDatabase& local);

    /// The lists of the whole job, or the breakdown of one work type, which keeps copies of its rows.
    enum class Opener { job_list, breakdown };
    void edit(const db::Row& budget_row, Opener opener);

private:
    struct StageFields {
        ui::Edit* name = nullptr;
        common::DateField* start = nullptr;
        common::DateField* end = nullptr;
        ui::Edit* percent = nullptr;
        ui::Edit* amount = nullptr;
    };

    static StageFields make_stage(int stage);
    void show_row();
    Progress progress() const;
    void show_progress(const Progress& progress);
    void follow_percentage_of(int stage);
    db::Values dates();
    db::Values names_and_figures() const;
    /// Refuses a percentage or an amount that the stages would not show as typed when they are called up again.
    void check_progress() const;
    void save();
    void reset();

    WorkDatabase& local_;
    db::Row row_;
    bool in_breakdown_ = false;
    Mute writing_;
    /// The percentages and amounts as the dialog showed them first.
    Progress called_up_;

    ui::Label* work_type_ = new ui::Label{"Label4", {}, ui::colors::blue};
    ui::Label* trader_ = new ui::Label{"Label14", {}, ui::colors::blue};
    ui::Edit* order_amount_ = new ui::Edit{"E_HT_KIN", {.width = 110, .align = ui::Align::right, .read_only = true}};
    std::array<StageFields, stages_per_order> stages_;
};

}  // namespace ordering
