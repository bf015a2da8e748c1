#pragma once

#include "ordering/screens/desk.h"

namespace ordering {

class BreakdownPage;
class BudgetPage;
class JobHeader;
class SlipHeader;

/// The job's workflow: calling it up, loading and registering its orders, and the database that they come from.
class OrderingCommands {
public:
    OrderingCommands(Desk& desk, JobHeader& header, BudgetPage& budget, BreakdownPage& breakdown,
                     SlipHeader& slip_header)
        : desk_{desk}, header_{header}, budget_{budget}, breakdown_{breakdown}, slip_header_{slip_header} {}

    /// Brings the tables up to date and empties the work tables, before a job is called up.
    void prepare();

    /// From the list of unfinished jobs. Without a choice, the work types are copied afresh.
    void search_job();
    /// The job of the number typed in the header; none for a number that no job has.
    void call_up_number();
    /// The job's orders from the second database, to be registered over the shared one's.
    void reload_job();
    void reset();
    void register_orders();
    /// The work type that is being edited is settled, as before another page shows. An exception calls off what was
    /// about to happen.
    void settle();
    /// "全工種表示" was switched.
    void filter_work_types();
    /// Shift+F1 of an administrator.
    void switch_on_administrator_functions();
    /// As the window closes, after a start that went through.
    void finish();

    /// Merging lines loses data, so it stays locked until the job's name has been double-clicked so often.
    void count_name_double_click() { ++name_double_clicks_; }
    void merge_lines();

    void use_second_database();
    void use_shared_database();

private:
    void call_up(const common::Job& job, Desk::CallUp way);
    /// Whether the job numbered `number` may be called up over the orders shown: asks first when they have a change
    /// not registered, and No shows the open job's number again.
    bool may_call_up(const QString& number);
    void load_job(db::Connection& source);
    /// Orders loaded from one database and registered into the other are meant to replace what is there.
    void redirect_to_shared_database();

    Desk& desk_;
    JobHeader& header_;
    BudgetPage& budget_;
    BreakdownPage& breakdown_;
    SlipHeader& slip_header_;
    bool traders_copied_ = false;
    int name_double_clicks_ = 0;
};

}  // namespace ordering
