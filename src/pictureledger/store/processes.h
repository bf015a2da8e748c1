#pragma once

#include <optional>

#include "pictureledger/rules/ledger.h"
#include "platform/db/dataset.h"

namespace pictureledger {

// The processes that a ledger can be kept for, each with a code `CD` and a `NAME`.

void open_work_types(db::Dataset& list);
/// Those of the construction methods of the job's schedule. The method's name is `NAME2`.
void open_scheduled_processes(db::Dataset& list, const QString& job);

/// The texts and dates that the job's schedule has for the process.
std::optional<Notes> scheduled_notes(db::Connection& shared, const Ledger& ledger);

/// Reads and deletes the file by which `schedule` hands over a process. A line that the ledger cannot hold is a
/// `Failure` that names it.
std::optional<HandOver> take_hand_over();
void remove_hand_over();

}  // namespace pictureledger
