#pragma once

#include "common/screens/main_window.h"
#include "common/store/jobs.h"
#include "platform/ui/busy.h"
#include "platform/ui/label.h"
#include "schedule/screens/job_header.h"
#include "schedule/screens/master_editor.h"
#include "schedule/screens/print_choice_dialog.h"
#include "schedule/screens/section_page.h"
#include "schedule/store/registered_schedules.h"

namespace schedule {

/// 工事工程管理: the schedule of one job, with a page for each section.
class ScheduleWindow : public common::MainWindow {
public:
    ScheduleWindow();

    db::Connection& local() { return desk_.local; }

private:
    void add_sections();
    void set_keys();
    void add_menus();
    void start();

    SectionPage& page(int section) const;
    SectionPage& shown() const { return page(first_section + pages_->active_index()); }
    void show_section(int section);

    void search_job();
    void look_up_job();
    /// Returns whether the job has a registered schedule.
    bool open_job(const common::Job& job);
    void load(const RegisteredSchedule& registered);
    void schedule_job();
    /// Invalid, after a message, unless the date to start from has been entered.
    QDate anchor_date();
    void take_plan(const Plan& plan, const Calendar& calendar);
    void show_charts(const Charts& charts);
    void save_chart_layouts();
    void revise_from_row();

    void ask_for_job();
    void register_job();
    void delete_registered();
    void hand_over();
    void print();

    Desk desk_{shared()};
    /// The construction method that the schedule was made from.
    int method_ = 0;
    JobHeader* header_ = new JobHeader{desk_.pickers};
    ui::Label* hint_ = new ui::Label{"Label56", {}, ui::colors::navy};
    ui::ProgressBar* progress_ = new ui::ProgressBar{"ProgressBar1"};
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    std::optional<MasterEditor> editor_;
    std::optional<PrintChoiceDialog> print_choice_;
};

}  // namespace schedule
