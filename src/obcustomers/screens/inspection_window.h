#pragma once

#include "common/screens/main_window.h"
#include "common/screens/pickers/pickers.h"
#include "common/store/databases.h"
#include "obcustomers/screens/check_items_page.h"
#include "obcustomers/screens/filter_panel.h"
#include "obcustomers/screens/inspection_commands.h"
#include "obcustomers/screens/job_page.h"
#include "obcustomers/screens/list_page.h"
#include "obcustomers/screens/period_panel.h"

namespace obcustomers {

/// アフターメンテナンス: lists the houses that are due for an inspection, prints their sheets, and hands the visits to
/// the contact log. The window assembles the header and the pages, and routes the keys to the list's commands.
class InspectionWindow : public common::MainWindow {
public:
    /// Its work database file and the definitions that its loading runs in it, which a first start counts.
    static constexpr int first_start_steps = 3;

    InspectionWindow();

private:
    void lay_out();
    void set_keys();

    common::LocalDatabase local_{"..\\LOCAL\\HOLVENTA_W.fdb", &making()};
    common::Pickers pickers_{shared()};
    db::Dataset targets_{local_};

    PeriodPanel* period_ = new PeriodPanel;
    FilterPanel* filter_ = new FilterPanel{shared(), pickers_};
    ui::CheckBox* preview_ = new ui::CheckBox{"CheckBox11", "プレビュー"};
    ui::ProgressBar* progress_ = new ui::ProgressBar{"ProgressBar1"};
    InspectionCommands commands_{shared(), local_, targets_, pickers_, {*period_, *filter_, *preview_}, *progress_};

    ListPage* list_page_ = new ListPage{targets_, commands_};
    JobPage* job_page_ = new JobPage{shared(), targets_, commands_};
    CheckItemsPage* items_page_ = new CheckItemsPage{shared(), local_, commands_};
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
};

}  // namespace obcustomers
