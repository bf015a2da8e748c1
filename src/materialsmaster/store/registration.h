#pragma once

#include <functional>
#include "platform/db/row.h"
#include "platform/db/rows_version.h"
#include "platform/system/clock.h"
#include "platform/system/programs.h"

namespace materialsmaster {

/// Is told how many of a registration's steps are done.
using Progress = std::function<void(qsizetype done, qsizetype total)>;

/// Whether past estimates, orders and purchases follow the new codes, as the masters always do.
enum class PastLines { keep, convert };

/// When and where a row of a master was registered.
inline db::Values registration_stamp() {
    return {{"E_DATE01", sys::today()}, {"PC_NAME", sys::computer_name()}};
}

/// What a list's registration expects of the rows that it replaces.
struct Expectation {
    Expectation() = default;
    Expectation(db::Value loaded_version) : loaded{std::move(loaded_version)} {}

    /// The version that the list was loaded from. A null version checks nothing.
    db::Value loaded;
    /// The changes that this PC has written to the master at once since, which the list does not show, and the
    /// version that they left.
    QStringList changes_here;
    db::Value version_here;
};

/// In a registration's transaction, before its first write: refuses the list, named as `list`, when the rows that it
/// replaces are no longer as it was loaded from them: registering it would undo what has changed them since. The
/// refusal says who changed them: this PC, by the change that it names, or another PC.
void expect_as_loaded(db::Connection& shared, const db::RowSet& rows, const Expectation& expected, const QString& list);

}  // namespace materialsmaster
