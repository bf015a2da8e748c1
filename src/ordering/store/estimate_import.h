#pragma once

#include "ordering/store/row_progress.h"
#include "ordering/store/work_tables.h"

namespace ordering {

struct ImportOptions {
    /// A line's work type goes by the names of the rows above it, rather than by its own codes.
    bool matches_names = false;
    /// Lines that differ only in quantity and remarks become one.
    bool merges_lines = true;
};

/// The estimate's priced lines become the job's lines, and their sums its budget, in place of all it had.
void replace_by_estimate(db::Connection& shared, WorkDatabase& local, int estimate, const ImportOptions& options,
                         const RowProgress& progress = {});

/// Adds the estimate's lines as they are. They reach the budget when their work type is next edited.
void append_estimate(db::Connection& shared, WorkDatabase& local, int estimate, const RowProgress& progress = {});

}  // namespace ordering
