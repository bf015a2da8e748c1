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

/// In a registration's transaction, before its first write: refuses the list, named as `list`, when the rows that it
/// replaces are no longer of `loaded`, the version that it was loaded from, as when another PC has registered them
/// since. Registering it would undo that PC's work. A null version checks nothing.
inline void expect_as_loaded(db::Connection& shared, const db::RowSet& rows, const db::Value& loaded,
                             const QString& list) {
    if (loaded.is_null()) return;
    db::expect_version(shared, {&rows, 1}, loaded,
                       "この" + list +
                           "は、読み込んだ後に他のパソコンで登録されています。\n"
                           "別のタブを開いてから戻ると読み込み直されますので、確かめてからもう一度登録してください。");
}

}  // namespace materialsmaster
