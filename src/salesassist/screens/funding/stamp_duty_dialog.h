#pragma once

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"

namespace salesassist::funding {

/// 契約印紙税: the brackets of the duty on a construction contract.
class StampDutyDialog : public ui::Dialog {
public:
    StampDutyDialog(db::Connection& shared, db::Connection& local);

private:
    void register_bracket();
    void take_row();

    db::Connection& shared_;
    db::Connection& local_;
    db::Dataset brackets_{local_};
    ui::Edit* from_;
    ui::Edit* below_;
    ui::Edit* duty_;
};

}  // namespace salesassist::funding
