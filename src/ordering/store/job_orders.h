#pragma once

#include <QDate>
#include <QString>

#include "platform/db/connection.h"

// A job's orders on their way between the shared database and the work tables.
namespace ordering {

/// Replaces all that the work tables hold by the job's registered orders. Without a job number they are left empty.
void load_orders(db::Connection& shared, db::Connection& local, const QString& job_number);

/// Replaces the job's registered orders by those of the work tables, all or nothing.
void register_orders(db::Connection& shared, db::Connection& local, const QString& job_number, bool by_branch_office);

/// Takes the job's registered lines again, each once, in place of the lines that look like them.
void merge_repeated_lines(db::Connection& shared, db::Connection& local, const QString& job_number);

// These two change the job's row at once, without a registration.

/// The numbers are those of the `X_DATE` columns.
enum class PlannedDate { start = 2, sill = 4, framing = 5, completion = 6 };
void set_planned_date(db::Connection& shared, const QString& job_number, PlannedDate which, QDate date);

/// The numbers are those of the `TANTOU` columns.
enum class JobStaff { estimator = 2, site_manager = 3 };
void set_job_staff(db::Connection& shared, const QString& job_number, JobStaff role, int code, const QString& name);

}  // namespace ordering
