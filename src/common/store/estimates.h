#pragma once

#include <optional>

#include "common/rules/estimate_status.h"
#include "platform/db/query.h"

namespace common {

// Reading the registered estimates.

/// Every text is a part of what it is looked for in.
struct EstimateSearch {
    QString customer;
    QString job;
    QString sales_staff;
    QString estimator;
    QString any_staff;
    std::optional<int> lowest_number;
    std::optional<int> highest_number;
    std::optional<EstimateStatus> status;
    bool only_valid = false;  ///< Open or ordered.
    bool only_named = false;  ///< With a job name.
};

/// The newest first, unless another order is given.
db::Query estimate_query(const EstimateSearch& search, const std::optional<db::SortOrder>& order = {});

// The first lines of a level, with the trader's name as `S_NAME`.

db::Query summary_lines(int estimate);
db::Query breakdown_lines(int estimate, int summary_line);
db::Query detail_lines(int estimate, int summary_line, int breakdown_line);

/// Such a line for the pick list.
db::Values picked_estimate_line(const db::Row& line);

}  // namespace common
