#pragma once

#include "platform/report/document.h"
#include "salesassist/rules/steps.h"

namespace salesassist {

/// 営業タスク: the steps of one class.
report::Document task_sheet(const QString& customer, const QString& salesperson, int step_class,
                            const std::vector<Step>& steps);

}  // namespace salesassist
