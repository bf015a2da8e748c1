#pragma once

#include "platform/db/connection.h"
#include "schedule/rules/step.h"

namespace schedule {

struct RegisteredSchedule {
    Schedule steps;
    /// Of the last section that has steps.
    std::optional<int> method;
};

/// Adds the columns that an older database lacks. The program starts even where that is not allowed.
void upgrade_schedules(db::Connection& shared);

/// Each section in the order of its days, with its plan as the saved one. Nothing for a job that has no schedule.
std::optional<RegisteredSchedule> registered_schedule(db::Connection& shared, const QString& job);

bool has_schedule(db::Connection& shared, const QString& job);

/// What a registration of the job's schedule must still find: read before the schedule is called up.
db::Value schedule_version(db::Connection& shared, const QString& job);

/// Whether the job had a schedule of version `seen` that another PC has deleted since; this PC's own deletion, whose
/// commit's answer was lost, is none.
bool is_deleted_since(db::Connection& shared, const QString& job, const db::Value& seen);

/// Replaces the job's schedule by the building sections of `steps`. Refused as a conflict where another PC has
/// registered or deleted it since it was of version `seen`. Gives what the next registration of this PC must find.
db::Value register_schedule(db::Connection& shared, const QString& job, int method, Schedule steps,
                            const std::optional<db::Value>& seen);
/// Refused as a conflict where another PC has registered it since it was of version `seen`, when that is given.
void delete_schedule(db::Connection& shared, const QString& job, const std::optional<db::Value>& seen = {});

}  // namespace schedule
