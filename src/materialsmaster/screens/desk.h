#pragma once

#include "common/screens/pickers/pickers.h"
#include "common/store/databases.h"
#include "materialsmaster/screens/account_picker.h"
#include "materialsmaster/store/category_lists.h"
#include "materialsmaster/store/material_list.h"
#include "materialsmaster/store/material_registration.h"
#include "materialsmaster/store/system_settings.h"
#include "materialsmaster/store/unit_list.h"
#include "platform/ui/busy.h"

namespace materialsmaster {

/// What the pages share: the databases, the four lists and the pickers. The current rows of the two category lists
/// say whose middle categories and materials are shown.
struct Desk {
    explicit Desk(db::Connection& shared_database, db::MakingWatch* making = nullptr)
        : shared{shared_database}, local{"..\\LOCAL\\matwork.fdb", making} {}

    // Each load drops what has not been registered, and first loads the lists above it that are closed.
    /// Starts afresh: it closes the lists below and empties the clipboards.
    void load_majors();
    void load_middles();
    void load_materials();
    void load_units();

    /// Each gives nothing when its dialog is cancelled.
    std::optional<int> pick_account();
    std::optional<int> pick_trader();
    /// Makes the picked category the current one. Returns whether one was picked.
    bool pick_major();
    bool pick_middle();

    /// Runs a registration under the progress bar.
    void with_progress(const std::function<void(const Progress&)>& registration);
    /// Runs `write`, which changes the masters at once and leaves the lists as they are, as one action. Named as
    /// the user knows it, the change is what refuses a registration of a list that it has overtaken.
    void write_at_once(const QString& change, const std::function<void()>& write);

    db::Connection& shared;
    common::LocalDatabase local;
    common::Pickers pickers{shared, &local};
    SystemSettings settings;
    FinishingLink finishing_link = FinishingLink::on;

    MajorList majors{local};
    MiddleList middles{local};
    MaterialList materials{local};
    UnitList units{local};

    ui::ProgressBar* progress_bar = new ui::ProgressBar{"ProgressBar1"};

private:
    std::optional<AccountPicker> account_picker_;
};

}  // namespace materialsmaster
