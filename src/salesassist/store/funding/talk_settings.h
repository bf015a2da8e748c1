#pragma once

#include <map>
#include <optional>

#include "platform/db/connection.h"
#include "salesassist/rules/funding/sheet.h"

namespace salesassist::funding {

/// The two dialogs of the sales talk, by the `P_NO` of the row in which the whole company shares their inputs.
enum class TalkSettings { simulation = 0, comparisons = 1 };

/// The settings by their columns, as the company stores them, or as a dialog would store what it shows.
using TalkValues = std::map<QString, double>;

/// What a dialog called up: the settings as they were stored, unless they could not be read, and as it showed them.
struct CalledUpTalk {
    std::optional<TalkValues> stored;
    TalkValues shown;
};

/// A value that was never stored, or as 0, leaves its fields as they are. So does a failure: the talk must go on.
/// Returns the settings as stored; none after a failure.
std::optional<TalkValues> load_talk_settings(db::Connection& shared, TalkSettings owner, Sheet& sheet);
/// What closing would store of what the dialog shows.
TalkValues shown_talk_settings(TalkSettings owner, const Sheet& sheet);

/// Stores what the user has changed since the dialog showed `called_up`, and keeps what it has not, as another PC may
/// have stored it since. A change to a setting that another PC has stored since is refused as a conflict, and nothing
/// is stored.
void save_talk_settings(db::Connection& shared, TalkSettings owner, const Sheet& sheet, const CalledUpTalk& called_up);

}  // namespace salesassist::funding
