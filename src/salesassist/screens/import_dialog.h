#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/busy.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"

namespace salesassist {

/// Chooses a target by moving the cursor of the import dialog's list.
class TargetChooser : public ui::Dialog {
public:
    explicit TargetChooser(db::Dataset& targets);
};

/// Matches the columns of a file with the customer's fields, and imports it. The options last between showings.
class ImportDialog : public ui::Dialog {
public:
    ImportDialog(db::Connection& shared, db::Connection& local);

    void offer(const QString& path);

private:
    void list_columns();
    void choose_target();
    void clear_target();
    void import_file();

    db::Connection& shared_;
    db::Connection& local_;
    db::Dataset columns_{local_};
    db::Dataset targets_{local_};
    TargetChooser chooser_{targets_};

    ui::Edit* path_ = new ui::Edit{"Edit1", {.input = ui::InputMode::closed}};
    ui::RadioGroup* mode_ = new ui::RadioGroup{"RadioGroup1", {}, {"入れ替え", "追加登録"}, {.index = 1}};
    ui::CheckBox* first_line_is_data_ = new ui::CheckBox{"CheckBox1", "一行目もデーター"};
    ui::ProgressBar* progress_ = new ui::ProgressBar{"ProgressBar1"};
    ui::Grid* column_grid_;
};

}  // namespace salesassist
