#pragma once

#include "common/screens/main_window.h"
#include "common/screens/pickers/pickers.h"
#include "common/store/databases.h"
#include "obcustomers/screens/check_items_page.h"
#include "obcustomers/screens/filter_panel.h"
#include "obcustomers/screens/job_page.h"
#include "obcustomers/screens/list_page.h"
#include "obcustomers/screens/period_panel.h"
#include "platform/ui/busy.h"
#include "platform/ui/grid.h"

namespace obcustomers {

/// アフターメンテナンス: lists the houses that are due for an inspection, prints their sheets, and hands the visits to
/// the contact log.
class InspectionWindow : public common::MainWindow {
public:
    InspectionWindow();

private:
    void lay_out();
    void set_keys();
    ListActions list_actions();
    void load();
    void find_job();
    void mark_all(bool marked);
    void toggle_mark();
    void export_list();
    void print();
    void print_sheets(bool only_marked);
    void transfer();

    common::LocalDatabase local_{"..\\LOCAL\\HOLVENTA_W.fdb"};
    common::Pickers pickers_{shared()};
    db::Dataset targets_{local_};
    db::Values listed_filter_;  ///< what the list was opened with

    PeriodPanel* period_ = new PeriodPanel;
    FilterPanel* filter_ = new FilterPanel{shared(), pickers_};
    ui::CheckBox* preview_ = new ui::CheckBox{"CheckBox11", "プレビュー"};
    ui::Grid* grid_;
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    ui::ProgressBar* progress_ = new ui::ProgressBar{"ProgressBar1"};
    ListPage* list_page_ = new ListPage{grid_, list_actions(), [this] { export_list(); }};
    JobPage* job_page_ = new JobPage{shared(), targets_, list_actions()};
    CheckItemsPage* items_page_ = new CheckItemsPage{shared(), local_, list_actions()};
};

}  // namespace obcustomers
