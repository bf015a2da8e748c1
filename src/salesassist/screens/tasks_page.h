#pragma once

#include "platform/system/mute.h"
#include "platform/ui/buttons.h"
#include "platform/ui/combo_box.h"
#include "salesassist/screens/code_fields.h"
#include "salesassist/screens/step_page.h"

namespace salesassist {

/// 営業タスク: the customer's steps, a page for each class, and the master that they start from.
class TasksPage : public ui::Page {
public:
    explicit TasksPage(Desk& desk);

    /// The customer's keys, without papers, and those of the master of steps.
    std::vector<ui::PageKey> keys() override;

    /// The steps of the class on screen become the master of a sales category that the user picks.
    void register_master();

private:
    void choose_category();
    void load_checklists();
    void edit_checklist();
    void print_steps();

    Desk& desk_;
    PerClass<StepPage*> step_pages_;
    Mute choosing_;
    ui::Pages* classes_ = new ui::Pages{"PageControl2"};
    ui::ComboBox* category_ = new ui::ComboBox{"ComboBox12", {.width = code_name_width, .tab_stop = false}};
    ui::CheckBox* preview_ = new ui::CheckBox{"CheckBox2", "プレビュー"};
    /// The category whose checklists were last called up, and what they were.
    int checklists_category_ = -1;
    db::Value checklists_version_;
};

}  // namespace salesassist
