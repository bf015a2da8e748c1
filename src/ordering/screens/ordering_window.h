#pragma once

#include "common/screens/main_window.h"
#include "ordering/screens/desk.h"
#include "platform/ui/pages.h"

namespace ordering {

class BudgetPage;
class JobHeader;

/// 発注管理システム: turns a job's estimate into a budget, and the budget into orders.
class OrderingWindow : public common::MainWindow {
public:
    OrderingWindow();

    Desk& desk() { return desk_; }

private:
    void add_pages();
    void connect_header();
    void set_keys();

    bool admit();
    void start();
    void finish();

    void search_job();
    void call_up(const common::Job& job, Desk::CallUp way);
    void load_job(db::Connection& source);
    void reload_job();
    void reset();
    void register_job();
    void merge_lines();
    void use_second_database();
    void use_shared_database();

    Desk desk_{*this};
    JobHeader* header_;
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    BudgetPage* budget_;
    bool started_ = false;
    bool traders_copied_ = false;
    int name_double_clicks_ = 0;
};

}  // namespace ordering
