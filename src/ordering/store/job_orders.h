#pragma once

#include <optional>
#include <span>

#include <QDate>
#include <QString>

#include "common/store/jobs.h"
#include "ordering/store/row_progress.h"
#include "ordering/store/work_tables.h"

// A job's orders on their way between the shared database and the work tables.
namespace ordering {

/// Where a load takes the job's orders from.
enum class OrderSource {
    registered,   ///< the shared database
    replacement,  ///< another database, whose orders are meant to be registered over the shared one's
};

/// Replaces all that the work tables hold by the job's orders in `source`. Without a job number they are left empty.
/// Returns the version of the orders, read first: a registration by another PC during the load then shows as a
/// conflict, rather than hide in it.
db::Value load_orders(db::Connection& source, WorkDatabase& local, const QString& job_number, OrderSource kind,
                      const RowProgress& progress = {});

/// The newest change to the job's registered orders. Each registration and slip changes it, so that another PC's since
/// a load shows.
db::Value orders_version(db::Connection& shared, const QString& job_number);

/// The job's registered orders against version `base`: their newest version, and how many of their rows another PC
/// wrote since, being newer than `base` and of none of `own`, the versions of this PC's stamps.
struct OrdersSince {
    db::Value version;
    int foreign_rows = 0;
};
OrdersSince orders_since(db::Connection& shared, const QString& job_number, const db::Value& base,
                         std::span<const db::Value> own);

/// Whether the job's registered orders, changed since version `base`, were changed only by this PC's stamps that
/// `WorkDatabase::unread_stamps` holds.
bool are_own_stamps(db::Connection& shared, const WorkDatabase& local, const QString& job_number,
                    const db::Value& base);

/// Whether the job's registered orders are as a registration of this PC left them whose commit's answer was lost.
bool is_own_lost_registration(db::Connection& shared, const QString& job_number);

/// The refusal of a registration or a print of the job's orders that another PC has changed since they were called up.
inline constexpr const char* orders_changed_elsewhere =
    "この工事の発注は他のパソコンで登録されています。\n工事を呼び出し直してください。";

/// Replaces the job's registered orders by those of the work tables, all or nothing. Unless `loaded` is empty, the
/// registered orders must still be of that version: another PC's registration is not overwritten unseen. Returns the
/// version now registered.
db::Value register_orders(db::Connection& shared, WorkDatabase& local, const QString& job_number, bool by_branch_office,
                          const std::optional<db::Value>& loaded, const RowProgress& progress = {});

/// Takes the job's registered lines again, each once, in place of the lines that look like them.
void merge_repeated_lines(db::Connection& shared, WorkDatabase& local, const QString& job_number,
                          const RowProgress& progress = {});

// These two change the job's row at once, without a registration.

/// The numbers are those of the `X_DATE` columns.
enum class PlannedDate { start = 2, sill = 4, framing = 5, completion = 6 };
/// The job's field of that date, such as `X_date06` for the completion. For a job, const or not.
auto& planned_date(auto& job, PlannedDate which) {
    switch (which) {
        case PlannedDate::start: return job.X_date02;
        case PlannedDate::sill: return job.X_date04;
        case PlannedDate::framing: return job.X_date05;
        case PlannedDate::completion: break;
    }
    return job.X_date06;
}
void set_planned_date(db::Connection& shared, const QString& job_number, PlannedDate which, QDate date);

/// The numbers are those of the `TANTOU` columns.
enum class JobStaff { estimator = 2, site_manager = 3 };
void set_job_staff(db::Connection& shared, const QString& job_number, JobStaff role, int code, const QString& name);

}  // namespace ordering
