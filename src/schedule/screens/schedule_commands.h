#pragma once

#include "common/store/jobs.h"
#include "platform/ui/busy.h"
#include "platform/ui/label.h"
#include "schedule/screens/job_header.h"
#include "schedule/screens/print_choice_dialog.h"
#include "schedule/screens/section_page.h"
#include "schedule/store/registered_schedules.h"

namespace schedule {

/// The pages of the building sections, first to last, on one set of tabs.
class SectionPages {
public:
    explicit SectionPages(ui::Pages& tabs) : tabs_{tabs} {}

    SectionPage& page(int section) const;
    SectionPage& shown() const { return page(first_section + tabs_.active_index()); }
    /// What the page shown before holds is stored first.
    void show(int section);
    void set_caption(int section, const QString& caption);

private:
    ui::Pages& tabs_;
};

/// The commands that work on the schedule of the job as a whole: choosing the job, scheduling, revising,
/// registering, printing and handing a step over to the photo ledger.
class ScheduleCommands {
public:
    ScheduleCommands(Desk& desk, JobHeader& header, SectionPages& sections, ui::Label& hint, ui::ProgressBar& progress)
        : desk_{desk}, header_{header}, sections_{sections}, hint_{hint}, progress_{progress} {}

    /// The schedule was made from this construction method.
    Event<const QString&> on_method_chosen;

    /// Prepares the work tables for the first job.
    void start();

    void search_job();
    void look_up_job();
    void schedule_job();
    void revise_from_row();
    void register_job();
    void delete_registered();
    void hand_over();
    void print();
    /// Whether the steps have been changed since the job was called up or registered.
    bool has_unregistered_change() const;

private:
    void open_job(const common::Job& job);
    /// Whether the job may be called up over the schedule shown: asks first when that has a change not registered.
    bool may_call_up(const common::Job& job);
    void show_job(const common::Job& job, const db::Value& version);
    void load(const RegisteredSchedule& registered);
    /// Invalid, after a message, unless the date to start from has been entered.
    QDate anchor_date();
    void take_plan(const Plan& plan, const Calendar& calendar);
    void show_charts(const Charts& charts);
    void save_chart_layouts();
    void ask_for_job();
    void ask_to_call_up();
    /// Refuses, after saying why, while no job is open.
    bool has_job();
    /// The job of the number shown. A number typed over the open job must be a job's, and that other job (or only
    /// its registered schedule) is acted on only when the user agrees to `question`, which gets its number and name.
    std::optional<common::Job> job_to_change(const QString& question, bool asks_without_schedule);

    Desk& desk_;
    JobHeader& header_;
    SectionPages& sections_;
    ui::Label& hint_;
    ui::ProgressBar& progress_;
    /// Whose schedule the work tables hold, and what its registered schedule was when it was called up.
    common::Job job_;
    db::Value called_up_;
    std::vector<db::Value> registered_steps_;
    int method_ = 0;
    std::optional<PrintChoiceDialog> print_choice_;
};

}  // namespace schedule
