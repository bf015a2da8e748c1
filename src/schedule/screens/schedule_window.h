#pragma once

#include "common/screens/main_window.h"
#include "schedule/screens/master_editor.h"
#include "schedule/screens/schedule_commands.h"

namespace schedule {

/// 工事工程管理: the schedule of one job, with a page for each section.
class ScheduleWindow : public common::MainWindow {
public:
    /// Its work database file and the definitions that its loading runs in it, which a first start counts.
    static constexpr int first_start_steps = 21;

    ScheduleWindow();

    db::Connection& local() { return desk_.local; }

private:
    void add_sections();
    void set_keys();
    void add_menus();
    void start();

    Desk desk_{shared(), &making()};
    JobHeader* header_ = new JobHeader{desk_.pickers};
    ui::Label* hint_ = new ui::Label{"Label56", {}, ui::colors::navy};
    ui::ProgressBar* progress_ = new ui::ProgressBar{"ProgressBar1"};
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    SectionPages sections_{*pages_};
    std::optional<MasterEditor> editor_;
    ScheduleCommands commands_{desk_, *header_, sections_, *hint_, *progress_};
};

}  // namespace schedule
