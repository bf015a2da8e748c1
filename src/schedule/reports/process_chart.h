#pragma once

#include "platform/report/report.h"
#include "platform/text/date_edits.h"
#include "schedule/rules/step.h"

namespace schedule {

/// What the header of the screen contributes to every page.
struct ChartHeading {
    text::DateEdits created;
    text::DateEdits issued;
    QString sales_staff;
    QString works_staff;
};

/// 工事工程表: the first 31 days of a section, each step with its planned bar above its actual one.
report::Document process_chart(const ChartHeading& heading, const QString& section_name, const Steps& steps);

}  // namespace schedule
