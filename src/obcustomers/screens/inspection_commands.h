#pragma once

#include <optional>

#include "common/screens/pickers/pickers.h"
#include "obcustomers/screens/filter_panel.h"
#include "obcustomers/screens/period_panel.h"
#include "obcustomers/screens/print_choice_dialog.h"
#include "platform/db/dataset.h"
#include "platform/ui/busy.h"
#include "platform/ui/buttons.h"

namespace obcustomers {

/// The fields above the pages: the months and inspections planned, the filter of the list, and whether papers are
/// previewed.
struct InspectionHeader {
    PeriodPanel& period;
    FilterPanel& filter;
    ui::CheckBox& preview;
};

/// The list's workflow: loading the targets, finding and marking them, exporting and printing the list, printing
/// their check sheets and handing their visits to the contact log.
class InspectionCommands {
public:
    InspectionCommands(db::Connection& shared, db::Connection& local, db::Dataset& targets, common::Pickers& pickers,
                       InspectionHeader header, ui::ProgressBar& progress)
        : shared_{shared}, local_{local}, targets_{targets}, pickers_{pickers}, header_{header}, progress_{progress} {}

    /// An empty list, as every start has.
    void start();
    void load();
    /// The list again, narrowed by the filter as it stands.
    void filter();
    void find_job();
    void mark_all(bool marked);
    void toggle_mark();
    void export_list();
    /// The list, or the check sheets of the marked targets or of all.
    void print();
    void transfer();
    /// Whether the list shows targets to work on; says why not when it shows none.
    bool has_targets() const;

private:
    void print_sheets(bool only_marked);

    db::Connection& shared_;
    db::Connection& local_;
    db::Dataset& targets_;
    common::Pickers& pickers_;
    InspectionHeader header_;
    ui::ProgressBar& progress_;
    db::Values listed_filter_;  ///< what the list was opened with
    bool is_loaded_ = false;
    std::optional<PrintChoiceDialog> print_choice_;
};

}  // namespace obcustomers
