#pragma once

#include "platform/db/dataset.h"
#include "platform/report/document.h"

namespace salesassist {

struct ProgressHeading {
    QString year;
    QString month;
    QDate first_day;      ///< Of the month for which the board was built.
    QString salesperson;  ///< Empty for everybody.
};

/// 営業進捗状況: the open board, with what is done above what is planned.
report::Document progress_report(const ProgressHeading& heading, const db::Dataset& board);

}  // namespace salesassist
