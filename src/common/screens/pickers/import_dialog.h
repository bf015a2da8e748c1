#pragma once

#include <vector>

#include "common/store/materials_import.h"
#include "platform/db/dataset.h"
#include "platform/ui/busy.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/label.h"

namespace common {

/// ファイル取込: says which column of a user's file is what, and puts the file's lines into the pick list.
class ImportDialog : public ui::Dialog {
public:
    ImportDialog(db::Connection& shared, db::Connection& local);

    /// Whether the file was converted; otherwise the pick list is empty. `check` judges each value as the caller's
    /// screen would.
    bool import_file(const QString& path, ImportCheck check = {});

private:
    void show_example(int record);
    std::vector<int> assigned_targets();
    void save_targets();
    void apply_saved_targets();
    void convert();

    db::Connection& shared_;
    db::Connection& local_;
    text::DelimitedText file_;
    ImportCheck check_;
    int example_ = 1;
    db::Dataset columns_{local_};
    db::Dataset targets_{local_};
    ui::Label* record_label_ = new ui::Label{"Label1", "ﾚｺｰﾄﾞNo"};
    ui::CheckBox* first_line_is_data_ = new ui::CheckBox{"CheckBox1", "先頭もデーター"};
    ui::ProgressBar* progress_ = new ui::ProgressBar{"ProgressBar1"};
};

}  // namespace common
