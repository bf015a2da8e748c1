#pragma once

#include "schedule/rules/step.h"

namespace schedule {

struct HandOver {
    QString job;
    QString job_name;
    QString section_name;
    Step step;
};

/// Leaves the step where the photo ledger looks for it when it starts, and makes the folders for its photos.
void write_hand_over(const HandOver& handed);

}  // namespace schedule
