#pragma once

#include "platform/ui/grid.h"
#include "schedule/rules/chart.h"

namespace schedule {

/// A section's chart. Its rows of day numbers and weekdays stand in for titles.
class ChartGrid : public ui::Grid {
public:
    ChartGrid(int section, db::Dataset& rows);

    /// A column for each day, coloured on Sundays and holidays.
    void arrange(const Chart& chart);
    /// The layout file has the columns without their colours.
    void save_layout() const;

private:
    int section_;
    int days_ = 0;
};

}  // namespace schedule
