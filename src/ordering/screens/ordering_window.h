#pragma once

#include "common/screens/main_window.h"
#include "ordering/screens/desk.h"
#include "ordering/screens/ordering_commands.h"
#include "platform/ui/pages.h"

namespace ordering {

class BreakdownPage;
class BudgetPage;
class IssuePage;
class JobHeader;
class SchedulePage;
class SlipHeader;

/// 発注管理システム: turns a job's estimate into a budget, and the budget into orders.
class OrderingWindow : public common::MainWindow {
public:
    /// Its work database file and the definitions that its loading runs in it, which a first start counts.
    static constexpr int first_start_steps = 11;

    OrderingWindow();

    Desk& desk() { return desk_; }
    OrderingCommands& commands() { return commands_; }

private:
    void add_pages();
    void connect_header();
    void set_keys();
    void show_page_keys();

    bool admit();
    void start();
    void finish();

    // Each part is made of those above it.
    Desk desk_{*this};
    JobHeader* header_;
    SlipHeader* slip_header_;
    BudgetPage* budget_;
    BreakdownPage* breakdown_;
    IssuePage* issue_;
    SchedulePage* schedule_;
    OrderingCommands commands_;
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    bool started_ = false;
};

}  // namespace ordering
