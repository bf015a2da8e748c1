#pragma once

#include <functional>
#include <memory>

#include "common/screens/main_window.h"
#include "platform/ui/pages.h"
#include "salesassist/screens/desk.h"
#include "salesassist/screens/print_commands.h"

namespace salesassist {

class BasicsPage;
class ImportDialog;
class ListsPage;
class TasksPage;

class SalesWindow : public common::MainWindow {
public:
    SalesWindow();
    ~SalesWindow() override;

    Desk& desk() { return desk_; }

private:
    /// Tabs of one kind have the same function keys.
    enum class Tab { basics, details, funding, tasks, lists };

    void add_page(ui::Page* page, Tab tab, std::optional<PlanSheet> sheet);
    void assign_keys();
    void arrange_keys(Tab tab);
    void offer_archive();
    void start();
    bool log_in();
    /// Takes in what is being typed, as leaving the field would.
    void finish_entry();
    /// Meanwhile the field under the caret has its finished text: "1,200" where "1200" is edited.
    void outside_the_field(const std::function<void()>& action);
    void print_plan(const std::function<void()>& print);
    void reload_or_reset();
    void import_customers();
    void register_customer();

    Desk desk_{shared()};
    Tab tab_ = Tab::basics;
    /// What F9 prints on the tab on screen.
    std::optional<PlanSheet> sheet_ = PlanSheet::basics;
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    BasicsPage* basics_;
    TasksPage* tasks_;
    ListsPage* lists_;
    std::unique_ptr<ImportDialog> import_;
};

}  // namespace salesassist
