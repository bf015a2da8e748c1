#include "materialsmaster/screens/units_page.h"

#include "materialsmaster/store/replacements.h"
#include "materialsmaster/store/upkeep.h"
#include "platform/ui/messages.h"

namespace materialsmaster {
namespace {

using namespace ui::keys;
using namespace ui::layout;

const ui::GridColumn columns[] = {
    {.field = "№", .title = "№", .width = 45, .read_only = true},
    // A unit goes into the materials' 単位, which holds 6 bytes, and no more of it shows in the pickers' box.
    {.field = "NAME", .title = "名称", .width = 82, .stretch = true, .max_bytes = 6},
};

}  // namespace

UnitsPage::UnitsPage(Desk& desk) : ListPage{"TabSheet4", "単　位", desk, desk.units, "DBGrid7", columns} {
    // The button comes and goes with Shift. It floats over the grid's upper right corner, so that the grid keeps
    // the whole page and showing the button moves nothing.
    Column{Grow{grid_}}.fill(this);
    from_materials_->setParent(this);
    from_materials_->hide();

    from_materials_->on_click += [this] { desk_.units.take_from_materials(desk_.shared); };
    on_show += [this] { desk_.load_units(); };
}

void UnitsPage::set_shift_held(bool held) {
    if (held) {
        from_materials_->adjustSize();
        const QRect grid = grid_->geometry();
        from_materials_->move(grid.right() + 1 - from_materials_->width(), grid.top());
        from_materials_->raise();
    }
    from_materials_->setVisible(held);
}

void UnitsPage::register_list() {
    if (!ui::confirm("単位マスターを登録しますか？")) return;
    register_units(desk_.shared, list_.rows(), list_.expectation());
    desk_.load_units();
    report_registered();
}

std::vector<ui::PageKey> UnitsPage::own_keys() {
    return {
        {Shift + F1, "置　換", [this] { replace_current_unit(); }},
        {Shift + F12, "仕上処理", [this] { purge_finishing_orphans(desk_.shared); }},
    };
}

void UnitsPage::replace_current_unit() {
    warn_of_immediate_change();
    if (!dialog_) {
        dialog_.emplace([this](const QString& before, const QString& after) {
            // Each table is changed and the units are read by one statement, which cannot be counted.
            const ui::Busy busy;
            replace_unit(desk_.shared, before, after);
            desk_.units.take_from_materials(desk_.shared);
        });
    }
    list_.view().finish_editing();
    dialog_->offer(list_.view()["NAME"].text());
}

}  // namespace materialsmaster
