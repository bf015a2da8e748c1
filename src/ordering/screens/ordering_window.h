#pragma once

#include "common/screens/main_window.h"
#include "ordering/screens/desk.h"
#include "ordering/screens/ordering_commands.h"
#include "platform/ui/pages.h"

namespace ordering {

class BudgetPage;
class JobHeader;
class SchedulePage;

/// 発注管理システム: turns a job's estimate into a budget, and the budget into orders.
class OrderingWindow : public common::MainWindow {
public:
    OrderingWindow();

    Desk& desk() { return desk_; }

private:
    void add_pages();
    void connect_header();
    void set_keys();
    void show_keys_of(DeskPage& page);

    bool admit();
    void start();
    void finish();

    Desk desk_{*this};
    JobHeader* header_;
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    BudgetPage* budget_;
    SchedulePage* schedule_;
    OrderingCommands commands_{desk_, *header_, *budget_};
    bool started_ = false;
};

}  // namespace ordering
