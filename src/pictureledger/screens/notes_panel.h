#pragma once

#include <array>

#include "common/screens/date_field.h"
#include "pictureledger/rules/ledger.h"
#include "platform/system/mute.h"
#include "platform/ui/memo.h"

namespace pictureledger {

/// Where the current slot's dates and texts are typed.
class NotesPanel : public ui::Panel {
public:
    NotesPanel();

    /// A text has been typed into, or a date has been left.
    Event<> on_edit;

    ui::Edit* const process_name = new ui::Edit{"E_KOUTEI_NAME", {.read_only = true}};

    /// Completes the years first. Edits that give no date give a missing one.
    Notes read();
    /// Refuses a date that is typed in part or does not exist, at its field.
    void check_dates();
    void show_notes(const Notes& notes);
    void set_focus() { dates_.front()->set_focus(); }

private:
    std::array<common::DateField*, 4> dates_;
    std::array<ui::Memo*, 3> texts_;
    Mute showing_;
};

}  // namespace pictureledger
