#include "materialsmaster/screens/master_window.h"

#include "common/screens/program.h"
#include "materialsmaster/store/unit_list.h"
#include "materialsmaster/store/upkeep.h"
#include "platform/db/error.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"

namespace materialsmaster {

using namespace ui::keys;
using namespace ui::layout;

MasterWindow::MasterWindow()
    : MainWindow{"部材マスター登録 " + common::product_title("HOLVENTA Ver 2021"), {1393, 750}} {
    for (ListPage* page : std::initializer_list<ListPage*>{majors_, middles_, materials_, units_}) pages_->add(page);
    set_contents(Column{desk_.progress_bar, Grow{pages_}}, 4);
    set_common_keys();
    pages_->show_keys_on(keys_);
    // The window is painted where it stays.
    apply_settings();

    on_key += [this](ui::Key& key) {
        if (key.is(Qt::Key_F2) && !key.shift()) key.leave_to_control();
        if (key.is(Qt::Key_Shift)) units_->set_shift_held(true);
    };
    on_key_release += [this] { units_->set_shift_held(false); };
    unregistered_change = [this] {
        auto* page = dynamic_cast<ListPage*>(pages_->active());
        return page ? page->unregistered_change() : QString{};
    };
    // Each page loads its list afresh as it shows, and so drops what the page that is left has not registered.
    pages_->may_change = [this] {
        auto* page = dynamic_cast<ListPage*>(pages_->active());
        return !page || page->may_replace("別のタブを開く", "開きますか？");
    };
    on_show += [this] {
        read_finishing_link();
        // The window also opens without its databases, and the next action tries them again.
        ui::guarded([this] { majors_->on_show(); });
    };
}

void MasterWindow::set_common_keys() {
    const auto at_once = [this](const QString& name, void (*change)(db::Connection&)) {
        return [this, name, change] {
            const ui::Busy busy;
            desk_.write_at_once(name, [&] { change(shared()); });
        };
    };
    keys_.disabled_keys_answer = true;
    set_help_and_exit_keys();
    keys_.set(F9, "科目ﾏｽﾀｰ", [] { common::start_companion("accountsmaster.exe"); });
    keys_.set(Shift + F8, {}, [this] {
        ensure_unit_index(shared());
        desk_.with_progress([this](const Progress& progress) {
            desk_.write_at_once(count_digits_reset, [&] { reset_count_digits(shared(), progress); });
        });
    });
    keys_.set(Shift + F9, {}, at_once(template_materials_taken, take_template_materials));
    keys_.set(Shift + F10, {}, at_once(template_majors_taken, take_template_majors));
}

void MasterWindow::apply_settings() {
    desk_.settings = load_system_settings();
    if (!desk_.settings.unreadable.isEmpty()) ui::inform_afterwards(desk_.settings.unreadable);
    desk_.pickers.settings.company_name = desk_.settings.company_name;
    desk_.pickers.settings.uses_work_categories = desk_.settings.work_type_mode != 0;
    desk_.materials.show_prices(desk_.settings.unit_price_decimals);
    if (desk_.settings.window_corner) move(ui::on_screen({*desk_.settings.window_corner, size()}, *this).topLeft());
}

void MasterWindow::read_finishing_link() {
    bool converts = false;
    try {
        converts = builds_houses(shared());
        desk_.finishing_link = converts ? FinishingLink::on : FinishingLink::off;
    } catch (const db::Error&) {
        // The link stays on. If the database is out of reach, the first load says so.
    }
    majors_->set_converts_past_lines(converts);
    middles_->set_converts_past_lines(converts);
}

}  // namespace materialsmaster
