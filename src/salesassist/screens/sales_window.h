#pragma once

#include <functional>
#include <memory>

#include "common/screens/main_window.h"
#include "platform/ui/pages.h"
#include "salesassist/screens/desk.h"

namespace salesassist {

class BasicsPage;
class ImportDialog;

class SalesWindow : public common::MainWindow {
public:
    SalesWindow();
    ~SalesWindow() override;

    Desk& desk() { return desk_; }

private:
    void set_program_keys();
    void route_customer_keys();
    void start();
    bool log_in();
    /// Takes in what is being typed, as leaving the field would.
    void finish_entry();
    /// Meanwhile the field under the caret has its finished text: "1,200" where "1200" is edited.
    void outside_the_field(const std::function<void()>& action);
    void print_plan(const Papers& papers, const std::function<void()>& print);
    void reset();
    void import_customers();
    void register_customer();

    Desk desk_{shared(), keys_};
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    BasicsPage* basics_;
    std::unique_ptr<ImportDialog> import_;
};

}  // namespace salesassist
