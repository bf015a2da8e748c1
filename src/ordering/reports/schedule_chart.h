#pragma once

#include <vector>

#include "common/store/jobs.h"
#include "ordering/rules/work_period.h"
#include "platform/report/document.h"

namespace ordering {

struct ScheduleChart {
    struct Row {
        QString work_type;
        QString trader;
        QString amount;
        Stages stages;
    };

    common::Job job;
    QDate completion;
    ChartPeriod period;
    std::vector<Row> rows;
    bool on_a3 = false;
};

/// 工事工程表: the stages of every order as bars over the months.
report::Document schedule_chart(const ScheduleChart& chart);

}  // namespace ordering
