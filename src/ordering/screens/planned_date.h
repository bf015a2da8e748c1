#pragma once

#include "common/screens/date_field.h"
#include "ordering/screens/desk.h"
#include "ordering/store/job_orders.h"

namespace ordering {

/// Lets a double click on `field` pick one of the job's planned dates. The field and the desk take it at once, the
/// job's row only after a question.
void pick_planned_date(common::DateField& field, Desk& desk, PlannedDate which);

}  // namespace ordering
