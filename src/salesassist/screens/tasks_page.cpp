#include "salesassist/screens/tasks_page.h"

#include <algorithm>

#include "common/screens/pickers/code_picker.h"
#include "platform/report/output.h"
#include "platform/system/settings.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"
#include "salesassist/reports/task_sheet.h"
#include "salesassist/store/stored_steps.h"

namespace salesassist {
namespace {

using namespace ui::layout;

/// The text as it stands when the dialog is closed, however that is done.
QString edited_notes(const QString& text) {
    ui::Dialog dialog{"Form_MEMO_IN", "注意事項"};
    auto* notes = new ui::Memo{"Memo1"};
    notes->setFrameShape(QFrame::NoFrame);
    notes->set_text(text);
    Item{notes}.fill(&dialog, 0);
    dialog.resize(520, 360);
    dialog.run();
    return notes->text();
}

}  // namespace

TasksPage::TasksPage(Desk& desk) : Page{"TabSheet3", "営業タスク"}, desk_{desk} {
    for (int step_class = 0; step_class < step_class_count; ++step_class) {
        classes_->add(step_pages_[step_class] = new StepPage{desk, step_class});
    }
    auto* customer = new ui::Edit{"E_TASK_NAME", {.width = 260, .read_only = true}};
    preview_->set_tab_stop(false);
    Column{
        Row{"お客様名", customer, Space{10}, "営業区分", category_, stretch,
            new ui::ToolButton{"SpeedButton2", "営業タスク印刷", [this] { print_steps(); }}, preview_},
        Grow{classes_},
    }
        .fill(this, 6);

    desk_.keys.on_change += [this] { show_keys_again(); };
    Sheet& sheet = desk.sheet;
    sheet.on_change("E_T_NAME01") += [this, customer] { customer->set_text(desk_.customer_name()); };
    sheet.on_change("E_KU_EIGYOU") += [this] { load_checklists(); };
    sheet.on_change("ComboBox8") += [this, &sheet] {
        if (!choosing_) category_->set_text(sheet.text("ComboBox8"));
    };
    category_->on_drop_down += [this] { category_->set_items(sales_categories(desk_.shared).offer_names()); };
    category_->on_change += [this] { choose_category(); };
    // Nor does such a name stay on the screen, as it is not registered.
    category_->on_exit += [this] {
        if (desk_.sheet.is_empty("E_KU_EIGYOU")) category_->set_text({});
    };
    step_pages_[0]->checklist->set_hint("ダブルクリックで注意事項を編集できます。");
    step_pages_[0]->checklist->on_double_click += [this] { edit_checklist(); };
}

std::vector<ui::PageKey> TasksPage::keys() {
    std::vector<ui::PageKey> keys = desk_.keys.offer({.names_deletion = false, .names_master_steps = true});
    keys.push_back(
        desk_.keys.for_administrators({ui::keys::Shift + ui::keys::F3, "MAS登録", [this] { register_master(); }}));
    return keys;
}

void TasksPage::choose_category() {
    const auto keep_the_typing = choosing_.hold();
    // A name that names no category is no code, not the code 0.
    const int code = sales_categories(desk_.shared).code_of(category_->text());
    desk_.sheet.set_text("E_KU_EIGYOU", code != 0 ? QString::number(code) : QString{});
    desk_.sheet.set_text("ComboBox8", category_->text());
    desk_.follow_sales_category();
}

void TasksPage::register_master() {
    if (!ui::confirm(
            "営業タスクマスターを登録しますか？\n\rマスターの登録は、各ステップのページ毎に登録してください？"))
        return;
    common::CodePicker& picker = desk_.pickers.choice();
    picker.place_at({category_->mapToGlobal(QPoint{}).x(), window()->y() + 100});
    const auto category = picker.pick(sales_categories(desk_.shared).offer(), code_name_width);
    if (!category) return;
    const int step_class = classes_->active_index();
    // A category whose master this PC never called up is replaced as the user chose; one that it did, only as it was.
    const std::pair<int, int> called_up{category->code, step_class};
    const auto known = desk_.master_versions.find(called_up);
    desk_.master_versions[called_up] =
        save_master_steps(desk_.shared, category->code, step_class, desk_.steps.read()[step_class],
                          known != desk_.master_versions.end() ? &known->second : nullptr);
}

void TasksPage::load_checklists() {
    checklists_category_ = desk_.sales_category();
    checklists_version_ = checklists_version(desk_.shared, checklists_category_);
    const auto stored = stored_checklists(desk_.shared, desk_.sales_category());
    if (!stored) return;
    for (int step_class = 0; step_class < step_class_count; ++step_class) {
        step_pages_[step_class]->checklist->set_text((*stored)[step_class]);
    }
}

void TasksPage::edit_checklist() {
    ui::Memo& first = *step_pages_[0]->checklist;
    first.set_text(edited_notes(first.text()));
    PerClass<QString> checklists;
    std::ranges::transform(step_pages_, checklists.begin(), [](StepPage* page) { return page->checklist->text(); });
    const int category = desk_.sales_category();
    // Checklists that were never called up, as at the start, are those that the screen shows.
    if (category != checklists_category_ || checklists_version_.is_null()) {
        checklists_category_ = category;
        checklists_version_ = checklists_version(desk_.shared, category);
    }
    checklists_version_ = save_checklists(desk_.shared, category, checklists, checklists_version_);
}

void TasksPage::print_steps() {
    const int step_class = classes_->active_index();
    const Steps steps = desk_.steps.read();
    if (!report::choose_printer()) return;
    report::preview_or_print(
        task_sheet(desk_.customer_name(), desk_.sheet.text("ComboBox9"), step_class, steps[step_class]),
        preview_->checked() || sys::setting_flag("report_preview"));
}

}  // namespace salesassist
