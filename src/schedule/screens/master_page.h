#pragma once

#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/pages.h"
#include "schedule/screens/desk.h"
#include "schedule/screens/row_commands.h"
#include "schedule/store/work_master.h"

namespace schedule {

/// One section of the process master: its name and its steps.
class MasterPage : public ui::Page {
public:
    /// All pages share `row_edited`, by which Enter chooses the next cell.
    MasterPage(Desk& desk, int section, bool& row_edited);

    int section() const { return section_; }
    /// "第１工程", whatever the section is named.
    QString label() const;

    void show_name() { name_->set_text(desk_.master.sections[section_]); }
    QString name() const { return name_->text(); }
    /// Its rows, one still being typed with them.
    std::vector<db::Value> contents();
    void open() { work_.open(rows_); }
    void run(RowCommand command);
    /// Refused where another PC has registered the section since it was of version `seen`; gives the version now.
    db::Value register_for(int method, const std::optional<db::Value>& seen);

private:
    void add_blank_row();
    void move_on();
    int column_after_edit();
    void post_and_go_on_editing();
    void pick_trader();

    Desk& desk_;
    const int section_;
    bool& row_edited_;
    WorkMasterSection work_;
    db::Dataset rows_;
    ui::Edit* name_;
    ui::Grid* grid_;
};

}  // namespace schedule
