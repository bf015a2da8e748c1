#pragma once

#include "common/screens/main_window.h"
#include "common/store/code_table.h"
#include "platform/db/dataset.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"

namespace common {

/// What the small masters share: a code and its name are typed above a list, and go to the shared table at once.
class CodeMasterWindow : public MainWindow {
protected:
    /// `name_caption` is what the input row calls the name, and `record` what it calls a row ("科目").
    CodeMasterWindow(const QString& title, const QString& table, int name_length, const QString& name_caption,
                     const QString& record);

    virtual void open_list() = 0;
    /// Puts a stored row into the input row, all but its code.
    virtual void show_row(const db::Row& row);
    /// The input row's values for the columns besides `CD` and `NAME`.
    virtual db::Values further_values() { return {}; }
    virtual void registered() {}
    /// The codes that may be registered; any code can be deleted.
    virtual text::NumberRange registered_codes() const { return {1, 32767, true}; }
    /// What has been typed into the input row besides the code, to tell a change by.
    virtual QStringList entered() const { return {name_->text()}; }

    /// A list of `list_`, whose double click copies the row into the input row.
    ui::Grid* make_list(const QString& name, std::span<const ui::GridColumn> columns);
    static ui::layout::Item deletion_note();
    static ui::Edit* number_edit(const QString& name);

    CodeTable table_;
    db::Dataset list_{shared()};
    ui::Edit* code_ = number_edit("E_CD");
    ui::Edit* name_;
    QString name_caption_;

private:
    /// None for an empty code; a code past its column is refused.
    std::optional<int> typed_code();
    /// The code of the input row, or none after saying what is missing.
    std::optional<int> chosen_code();
    /// Shows the row of the code typed. A failure while the code is being typed is told once the field is left: a
    /// message amid the typing would take the keys typed after it, and each of them would only meet it again.
    enum class Lookup { typing, told };
    void look_up_code(Lookup lookup = Lookup::told);
    void copy_from_list();
    void register_row();
    void delete_row();
    /// The input row shows a row as it is stored, or nothing.
    void mark_unchanged() { unchanged_ = entered(); }

    /// The code in the input row, and its row as it was when the input row showed it: its registration must still
    /// find it so.
    struct CalledUp {
        int code;
        db::Value version;
    };
    std::optional<CalledUp> called_up_;
    /// A lookup failed while the code was typed, and the input row shows nothing of the code's row.
    bool lookup_failed_ = false;
    QStringList unchanged_;
};

}  // namespace common
