#pragma once

#include "common/screens/main_window.h"
#include "customercare/screens/handling_page.h"
#include "customercare/screens/list_page.h"
#include "customercare/screens/reception_page.h"

namespace customercare {

/// 受付対応: the customers' calls, from their reception to their handling.
class CareWindow : public common::MainWindow {
public:
    CareWindow();

private:
    void start();

    Desk desk_{shared()};
    ui::ProgressBar* progress_ = new ui::ProgressBar{"ProgressBar1"};
    ReceptionPage* reception_ = new ReceptionPage{desk_};
    HandlingPage* handling_ = new HandlingPage{desk_};
    ListPage* all_contacts_ = new ListPage{desk_, ListPage::Kind::all, *reception_, *progress_};
    ListPage* open_contacts_ = new ListPage{desk_, ListPage::Kind::open, *handling_, *progress_};
};

}  // namespace customercare
