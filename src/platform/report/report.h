#pragma once

// All that the file of a printed form needs; see docs/reports.md.

#include "platform/report/form.h"
#include "platform/report/list.h"
#include "platform/report/table.h"
#include "platform/report/typesetting.h"
