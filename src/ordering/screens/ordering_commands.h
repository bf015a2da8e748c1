#pragma once

#include "ordering/screens/desk.h"

namespace ordering {

class BudgetPage;
class JobHeader;

/// The job's workflow: calling it up, loading and registering its orders, and the database that they come from.
class OrderingCommands {
public:
    OrderingCommands(Desk& desk, JobHeader& header, BudgetPage& budget)
        : desk_{desk}, header_{header}, budget_{budget} {}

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

    /// Merging lines loses data, so it stays locked until the job's name has been double-clicked so often.
    void count_name_double_click() { ++name_double_clicks_; }
    void merge_lines();

    void use_second_database();
    void use_shared_database();

private:
    void call_up(const common::Job& job, Desk::CallUp way);
    void load_job(db::Connection& source);
    /// Orders loaded from one database and registered into the other are meant to replace what is there.
    void redirect_to_shared_database();

    Desk& desk_;
    JobHeader& header_;
    BudgetPage& budget_;
    bool traders_copied_ = false;
    int name_double_clicks_ = 0;
};

}  // namespace ordering
