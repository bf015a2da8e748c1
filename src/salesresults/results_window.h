#pragma once

#include "common/screens/main_window.h"
#include "common/screens/sales_status/sales_status_form.h"
#include "common/store/databases.h"

namespace salesresults {

/// The monthly sales status as a program of its own.
class ResultsWindow : public common::MainWindow {
public:
    /// Its work database file and the definitions that its loading runs in it, which a first start counts.
    static constexpr int first_start_steps = 3;

    ResultsWindow();

private:
    bool connect(int attempts);
    void reload();

    common::LocalDatabase local_;
    common::SalesStatusForm* form_;
};

}  // namespace salesresults
