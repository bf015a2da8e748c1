#pragma once

#include "platform/db/dataset.h"
#include "schedule/rules/step.h"

namespace schedule {

/// Fills the master editor's work tables. A section without steps takes the template's.
void load_work_master(db::Connection& local, Schedule steps);

/// One section of the master being edited. Its counters stay unique, but a deletion leaves a gap.
class WorkMasterSection {
public:
    WorkMasterSection(db::Connection& local, int section);

    void open(db::Dataset& rows) const { rows.open_table(table_); }
    Steps steps() const;
    std::vector<db::Value> contents() const;

    void insert_before(const Step& current);
    void remove(const Step& current);
    // Both add a row at the end. The first also gives it its counter as its code.
    void append();
    void add_blank();

private:
    db::Connection& local_;
    QString table_;
};

}  // namespace schedule
