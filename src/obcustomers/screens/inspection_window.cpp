#include "obcustomers/screens/inspection_window.h"

#include "common/screens/focus_rules.h"
#include "common/screens/program.h"
#include "obcustomers/store/targets.h"
#include "platform/system/programs.h"

namespace obcustomers {
namespace {

using namespace ui::keys;
using namespace ui::layout;

}  // namespace

InspectionWindow::InspectionWindow() : MainWindow{"アフターメンテナンス", {1358, 728}} {
    declare_target_fields(targets_);
    lay_out();
    set_keys();
    common::install_focus_rules(*this);
    setWindowState(Qt::WindowMaximized);

    filter_->on_change += [this] { commands_.filter(); };
    unregistered_change = [this] { return items_page_->unregistered_change(); };
    on_show += [this] {
        period_->from->set_focus();
        commands_.start();
    };
}

void InspectionWindow::lay_out() {
    for (ui::Page* page : std::initializer_list<ui::Page*>{list_page_, job_page_, items_page_}) pages_->add(page);
    auto* transfer_button = new ui::ToolButton{"SpeedButton4", "点検顧客を対応表に転送",
                                               [this] { commands_.transfer(); }, "選択された工事を対応表に送ります。"};
    set_contents(Column{Row{Grow{period_}, Column{transfer_button, preview_}}, filter_, progress_, pages_});
}

void InspectionWindow::set_keys() {
    set_help_and_exit_keys();
    keys_.set(F4, "完了確認", [] { common::start_companion("completioncheck.exe"); });
    pages_->show_keys_on(keys_);
}

}  // namespace obcustomers
