#pragma once

#include <QtGlobal>
#include <functional>

namespace ordering {

/// Is told how many of an action's rows are written, of how many in all.
using RowProgress = std::function<void(qsizetype done, qsizetype total)>;

/// Tells a `RowProgress`, if there is one, of each row as it is written.
class RowCount {
public:
    RowCount(const RowProgress& progress, qsizetype total) : progress_{progress}, total_{total} {}
    void count() {
        if (progress_) progress_(++done_, total_);
    }

private:
    const RowProgress& progress_;
    qsizetype total_;
    qsizetype done_ = 0;
};

}  // namespace ordering
