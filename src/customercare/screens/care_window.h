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
    void set_entry_keys(EntryPage& page);
    void set_list_keys(ListPage& page);

    Care care_{shared()};
    ReceptionPage* reception_ = new ReceptionPage{care_};
    HandlingPage* handling_ = new HandlingPage{care_};
    ListPage* all_contacts_ = new ListPage{care_, ListPage::Kind::all, *reception_};
    ListPage* open_contacts_ = new ListPage{care_, ListPage::Kind::open, *handling_};
    ui::ProgressBar* progress_ = new ui::ProgressBar{"ProgressBar1"};
};

}  // namespace customercare
