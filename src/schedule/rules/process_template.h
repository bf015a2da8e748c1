#pragma once

#include "schedule/rules/step.h"

namespace schedule {

/// The built-in steps that stand in for a section of which a method's master has none. Their days count from the start
/// of the section. The preparation's are four blank ones.
Steps template_steps(int section);

}  // namespace schedule
