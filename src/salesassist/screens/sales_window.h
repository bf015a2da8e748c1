#pragma once

#include "common/screens/main_window.h"
#include "platform/ui/pages.h"
#include "salesassist/screens/desk.h"
#include "salesassist/screens/sales_commands.h"

namespace salesassist {

class BasicsPage;

class SalesWindow : public common::MainWindow {
public:
    /// Its work database file and the definitions that its loading runs in it, which a first start counts.
    static constexpr int first_start_steps = 7;

    SalesWindow();

    Desk& desk() { return desk_; }

private:
    /// Notes what the user types, chooses or ticks on the page, for closing to name.
    void watch_typing(QWidget& page);
    void set_program_keys();
    void route_customer_keys();
    void start();
    bool log_in();

    Desk desk_{shared(), &making()};
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    BasicsPage* basics_;
    SalesCommands commands_;
};

}  // namespace salesassist
