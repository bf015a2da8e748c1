#pragma once

#include "common/screens/date_field.h"
#include "ordering/screens/desk.h"
#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/label.h"

namespace ordering {

/// The panel above the pages: which job is on the desk, its dates, and the switches that several pages go by.
class JobHeader : public ui::Panel {
public:
    explicit JobHeader(Desk& desk);

    /// Enter on a number while no job is loaded.
    Event<> on_number_entered;
    Event<> on_number_double_click;
    /// Delete in the number, and Yes to the question.
    Event<> on_reset_wanted;
    Event<> on_name_double_click;
    Event<> on_second_database_wanted;
    Event<> on_shared_database_wanted;
    /// "全工種表示" was switched.
    Event<> on_work_type_filter;

    /// As typed, which need not be the loaded job's.
    QString number() const { return number_->text(); }
    /// The focus goes to the job number, where F5 leaves it.
    void focus_number();
    /// Says that a job is to be called up first, and goes to its number.
    void ask_for_job();
    void show_job();
    /// Unticks "all work types", as an imported estimate wants.
    void list_used_work_types() { all_work_types_->set_checked(false); }

private:
    void lay_out();
    void connect_number();
    void connect_switches();

    Desk& desk_;
    ui::Edit* number_ = new ui::Edit{"KOUJI_NO", {.width = 150, .max_length = 20, .input = ui::InputMode::disabled}};
    ui::Edit* name_ = new ui::Edit{"E_KOUJI_NAME", {.read_only = true}};
    common::DateField* budget_date_ = new common::DateField{
        "01", {.up_to_next_year = true, .end_key = common::EndKey::moves_caret, .calendar = false}};
    common::DateField* contract_date_;
    common::DateField* start_date_;
    common::DateField* completion_date_;
    ui::CheckBox* preview_ = new ui::CheckBox{"PREVIEW_CK", "プレビュー", desk_.wants_preview};
    ui::CheckBox* hide_personal_ = new ui::CheckBox{"CheckBox3", "個人情報非表示", desk_.hides_personal_data};
    ui::CheckBox* all_work_types_ = new ui::CheckBox{"CheckBox4", "全工種表示", desk_.lists_all_work_types};
    ui::CheckBox* match_names_ = new ui::CheckBox{"CheckBox14", "取込時工種チェック　", desk_.import_matches_names};
    ui::CheckBox* merge_lines_ = new ui::CheckBox{"CheckBox10", "取込時明細合算", desk_.import_merges_lines};
};

}  // namespace ordering
