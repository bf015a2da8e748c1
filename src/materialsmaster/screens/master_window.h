#pragma once

#include "common/screens/main_window.h"
#include "materialsmaster/screens/category_pages.h"
#include "materialsmaster/screens/desk.h"
#include "materialsmaster/screens/materials_page.h"
#include "materialsmaster/screens/units_page.h"

namespace materialsmaster {

/// 部材マスター登録: the major and middle categories, the materials and the units.
class MasterWindow : public common::MainWindow {
public:
    /// Its work database file and the definitions that its loading runs in it, which a first start counts.
    static constexpr int first_start_steps = 2;

    MasterWindow();

    Desk& desk() { return desk_; }

private:
    void set_common_keys();
    void apply_settings();
    void read_finishing_link();

    Desk desk_{shared(), &making()};
    ui::Pages* pages_ = new ui::Pages{"PageControl1"};
    MajorsPage* majors_ = new MajorsPage{desk_};
    MiddlesPage* middles_ = new MiddlesPage{desk_};
    MaterialsPage* materials_ = new MaterialsPage{desk_};
    UnitsPage* units_ = new UnitsPage{desk_};
};

}  // namespace materialsmaster
