#pragma once

#include "platform/db/dataset.h"
#include "schedule/rules/scheduling.h"
#include "schedule/store/chart_tables.h"

namespace schedule {

/// The schedule being edited: a work table for each section, and `K_KOUTEI_9` with a copy of all building sections.
/// Every change keeps that copy in step. The charts follow only `replace` and `revise`.
class WorkSchedule {
public:
    explicit WorkSchedule(db::Connection& local) : local_{local} {}

    /// At the start: all tables are there, and empty.
    void prepare();
    /// The working-day index stays.
    void clear();
    Charts replace(const Plan& plan, const Calendar& calendar);
    /// Passes the move of a step on to the later ones.
    Charts revise(const Step& moved, const QString& job, const Calendar& calendar);

    void open(db::Dataset& rows, int section) const;
    Steps steps(int section) const;
    Schedule steps() const;
    WorkingDays days() const;
    /// All that the building sections hold, to tell whether they have been changed since.
    std::vector<db::Value> contents() const;

    /// Stores a step that has been edited, with its planned end worked out anew.
    void write_back(Step step);
    /// Stores it as it is.
    void update(const Step& step);

    // `current` is the step that the user stands on; in an empty section, a blank one. Nothing is rescheduled.
    void insert_before(int section, const Step& current);
    void insert_after(int section, const Step& current);
    void remove(int section, const Step& current);
    void add_blank(int section);

private:
    void store(db::Transaction& tx, int section, const Steps& steps);
    /// Closes the gaps between the counters, and drops what only the master and a registration give a step.
    void tidy(db::Transaction& tx, int section);

    db::Connection& local_;
};

}  // namespace schedule
