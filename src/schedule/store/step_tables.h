#pragma once

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "schedule/rules/step.h"

// Steps as rows. The work tables of the schedule and of the master editor all have the same twenty columns.

namespace schedule {

enum class StepKey { counter, none };

void ensure_step_table(db::Connection& local, const QString& table, StepKey key);

/// From a row of a work table, a registered schedule or the master. An empty text is none, an empty day number 0.
Step step_of(const db::Row& row);
Steps steps_of(const db::Rows& rows);
db::Values values_of(const Step& step);

/// In the order of their counters.
Steps read_steps(db::Connection& local, const QString& table);
void replace_steps(db::Transaction& tx, const QString& table, const Steps& steps);

/// Every value of every row, in the order of the counters: what a change of a work table changes.
std::vector<db::Value> table_contents(db::Connection& local, const QString& table);

/// One above the highest.
int next_counter(db::Connection& local, const QString& table);

/// Moves the rows from `counter` on down by one, and puts a step without texts there that has the days and the plan of
/// `model`.
void insert_like(db::Transaction& tx, const QString& table, int counter, const Step& model, std::optional<int> section);

}  // namespace schedule
