#pragma once

#include <QHash>
#include <QString>

#include "common/screens/pickers/pickers.h"
#include "common/store/databases.h"
#include "estimating/rules/edition.h"
#include "estimating/screens/dialogs/own_dialogs.h"
#include "estimating/screens/views.h"
#include "estimating/store/levels.h"
#include "estimating/store/progress.h"
#include "platform/system/event.h"
#include "platform/ui/busy.h"

namespace estimating {

/// What the pages share: the estimate being edited, how it is shown, and the dialogs.
struct Desk {
    explicit Desk(db::Connection& shared_database, db::MakingWatch* making = nullptr)
        : shared{shared_database}, local{"..\\LOCAL\\HOLVENTA_M.fdb", making} {}

    db::Connection& shared;
    common::LocalDatabase local;
    Edition edition;
    Levels levels{local, edition};
    Views views{edition};
    common::Pickers pickers{shared, &local};
    OwnDialogs dialogs{shared, local};

    /// The consumption tax in force, in percent.
    double tax_rate = 0;
    /// The level that the rows on the clipboard come from.
    Level clipboard_level = Level::summary;

    /// What was last worked out in the calculator, by column.
    QHash<QString, QString> last_formulas;

    bool explanations_off = false;
    /// The level pages explain themselves only during the first walk down through them.
    int pages_explained = 0;

    /// The edition is known, before the window shows: the pages take the shape that it gives them.
    Event<> on_edition;
    /// The databases are ready and the settings known: the pages load.
    Event<> on_start;
    /// The customer's name and the job's.
    Event<const QString&, const QString&> on_names_change;
    Event<const QString&> show_status;
    Event<Level> go_to_level;
    /// The cover, above the summary.
    Event<> go_to_cover;

    /// The main window's, in its status area.
    ui::ProgressBar* progress_bar = new ui::ProgressBar{"ProgressBar1"};
    /// Runs a long action with the bar counting it; the bar hides however the action ends.
    void with_progress(const std::function<void(const Progress&)>& action);
};

}  // namespace estimating
