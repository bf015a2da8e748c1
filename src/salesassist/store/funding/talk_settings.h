#pragma once

#include "platform/db/connection.h"
#include "salesassist/rules/funding/sheet.h"

namespace salesassist::funding {

/// The two dialogs of the sales talk, by the `P_NO` of the row in which the whole company shares their inputs.
enum class TalkSettings { simulation = 0, comparisons = 1 };

/// A value that was never stored, or as 0, leaves its fields as they are. So does a failure: the talk must go on.
void load_talk_settings(db::Connection& shared, TalkSettings owner, Sheet& sheet);

void save_talk_settings(db::Connection& shared, TalkSettings owner, const Sheet& sheet);

}  // namespace salesassist::funding
