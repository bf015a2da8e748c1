#pragma once

#include <functional>
#include <span>

#include "obcustomers/rules/inspections.h"
#include "platform/db/dataset.h"

namespace obcustomers {

// `DISP_OB` in the work database: the jobs that are due for an inspection, one row for each job and reason.

/// Creates the table when it is missing.
void clear_targets(db::Connection& local);
/// Tells how many targets it has copied of all those due, which it counts first when it is to tell.
void load_targets(db::Connection& shared, db::Connection& local, std::span<const Inspection> inspections,
                  const std::function<void(qsizetype copied, qsizetype total)>& on_target = {});

/// Those whose columns have these values.
void open_targets(db::Dataset& list, const db::Values& filter = {});
int count_targets(db::Connection& local, const db::Values& filter = {});
/// Those of them that have a job's number, and so a check sheet; with `only_marked`, those marked too.
int count_sheets(db::Connection& local, const db::Values& filter, bool only_marked);
/// Declares how the list's fields are shown, and the names of its codes.
void declare_target_fields(db::Dataset& list);

void mark_all_targets(db::Connection& local, bool marked);
void mark_job(db::Connection& local, const QString& job, bool marked);
bool is_marked(const db::Record& target);

/// Replaces the visits of that day which nobody has handled yet by those of the marked rows.
/// Tells how many of the marked rows it has written.
void transfer_to_contact_log(db::Connection& shared, const db::Dataset& targets, QDate day,
                             const std::function<void(qsizetype sent, qsizetype total)>& on_target = {});

}  // namespace obcustomers
