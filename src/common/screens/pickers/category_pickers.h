#pragma once

#include <optional>
#include <vector>

#include "common/screens/code_field.h"
#include "common/screens/pickers/list_dialog.h"
#include "common/screens/pickers/picker_settings.h"

namespace common {

// The short lists of the materials master. Each opens on the row that was chosen last.

struct WorkType {
    int CD = 0;
    int BL_KUBUN = 0;
    int BM_KUBUN = 0;
    QString NAME01;
    int KU_KAMOKU = 0;  ///< The account item; the alternate table has none.
};

/// 工種選択
class WorkTypePicker : public ListDialog {
public:
    WorkTypePicker(db::Connection& shared, const PickerSettings& settings);

    /// After "ALL" it is the last one.
    std::optional<WorkType> pick();
    /// The chosen one, or after "ALL" every one; none when it is cancelled.
    std::vector<WorkType> pick_several();

    void hide_all_button() { all_->hide(); }
    /// Whether this company's work types come from its own list.
    bool lists_alternate_table() const;

private:
    const PickerSettings& settings_;
    ui::Button* all_;
    int last_code_ = 0;
};

/// 大項目名選択
class MajorCategoryPicker : public ListDialog {
public:
    explicit MajorCategoryPicker(db::Connection& shared);

    std::optional<CodeWithName> pick();
    /// The middle categories' picker moves this one along.
    void start_at(int code) { last_code_ = code; }

private:
    int last_code_ = 0;
};

/// 中項目名選択
class MiddleCategoryPicker : public ListDialog {
public:
    MiddleCategoryPicker(db::Connection& shared, MajorCategoryPicker& majors);

    /// Of every major category when `major` is not above 0.
    std::optional<WorkType> pick(int major);

private:
    MajorCategoryPicker& majors_;
    int last_code_ = 0;
};

/// 単位選択
class UnitPicker : public ListDialog {
public:
    explicit UnitPicker(db::Connection& shared);

    std::optional<QString> pick();

private:
    int last_code_ = 0;
};

}  // namespace common
