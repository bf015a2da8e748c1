#pragma once

#include "platform/ui/dialog.h"
#include "schedule/screens/holiday_page.h"
#include "schedule/screens/master_page.h"

namespace schedule {

/// 工期マスター設定: the standard steps of a construction method, a section at a time, and the company's holidays.
class MasterEditor : public ui::Dialog {
public:
    explicit MasterEditor(Desk& desk);

    /// Whether the steps, a section's name or the method's name have been changed since the method was called up, and
    /// not registered: the next call-up, or the program's end, loses them.
    bool has_unregistered_change();
    bool has_unregistered_holidays() const { return holidays_->has_unregistered_change(); }

private:
    void connect_method_fields();
    void start();
    void show_heading();
    void call_up();
    void look_up_name();
    /// The code field's whole number from 0; none when it is empty. Anything else is refused at the field.
    std::optional<int> typed_code();
    /// Throws unless the code shown may take the rows in the grids.
    int code_to_register();
    void register_shown();
    void read_versions(int method);
    void keep_as_registered(MasterPage& page);
    /// Null on the holidays' page.
    MasterPage* shown() const { return dynamic_cast<MasterPage*>(pages_->active()); }

    Desk& desk_;
    /// Whose steps the grids hold; nothing before the first call-up.
    std::optional<int> rows_method_;
    /// What each section of that method, and its entry, was when it was called up or registered.
    PerSection<db::Value> seen_;
    db::Value entry_seen_;
    /// What each section was when it was called up or registered, and the names.
    PerSection<std::vector<db::Value>> registered_;
    SectionNames registered_names_;
    QString registered_name_;
    bool row_edited_ = false;
    ui::Edit* code_ = new ui::Edit{"KIN_01", {.width = 56, .max_length = 4, .input = ui::InputMode::disabled}};
    ui::Edit* name_ = new ui::Edit{"E_KOUJI", {.width = 300, .max_length = 20, .input = ui::InputMode::hiragana}};
    ui::Pages* pages_ = new ui::Pages{"PageControl2"};
    std::vector<MasterPage*> sections_;
    HolidayPage* holidays_ = new HolidayPage{desk_};
};

}  // namespace schedule
