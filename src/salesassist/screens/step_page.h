#pragma once

#include "platform/ui/grid.h"
#include "platform/ui/memo.h"
#include "platform/ui/pages.h"
#include "salesassist/screens/desk.h"

namespace salesassist {

/// The steps of one class, with the note of the current step and the class's checklist.
class StepPage : public ui::Page {
public:
    StepPage(Desk& desk, int step_class);

    ui::Memo* const checklist;

private:
    void pick_date();

    Desk& desk_;
    db::Dataset& steps_;
    ui::Grid* grid_;
};

}  // namespace salesassist
