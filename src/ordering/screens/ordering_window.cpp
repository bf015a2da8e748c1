#include "ordering/screens/ordering_window.h"

#include "common/screens/focus_rules.h"
#include "common/screens/form_state.h"
#include "common/screens/program.h"
#include "ordering/screens/breakdown_page.h"
#include "ordering/screens/budget_page.h"
#include "ordering/screens/issue_page.h"
#include "ordering/screens/job_header.h"
#include "ordering/screens/layout_files.h"
#include "ordering/screens/schedule_page.h"
#include "ordering/screens/slip_header.h"
#include "platform/system/paths.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

using namespace ui::keys;
using namespace ui::layout;

}  // namespace

OrderingWindow::OrderingWindow()
    : MainWindow{"発注管理システム " + common::product_title("HOLVENTA Ver 2021"), {1280, 750}},
      header_{new JobHeader{desk_}},
      slip_header_{new SlipHeader{desk_}},
      budget_{new BudgetPage{desk_, *header_}},
      breakdown_{new BreakdownPage{desk_}},
      issue_{new IssuePage{desk_, *header_, *slip_header_}},
      schedule_{new SchedulePage{desk_, *header_}},
      commands_{desk_, *header_, *budget_, *breakdown_, *slip_header_} {
    add_pages();
    set_contents(Column{header_, desk_.progress_bar, Grow{pages_}}.spacing(0), 6);
    common::install_focus_rules(*this);
    connect_header();
    set_keys();
    show_page_keys();
    setWindowState(Qt::WindowMaximized);

    // F12 ends the program at once, the close box asks first. The work tables start afresh with the next start, so
    // either way orders changed and not registered are named as lost.
    asks_before_closing = Asks::at_close_box;
    unregistered_change = [this] {
        if (!started_) return QString{};
        commands_.settle();
        return desk_.local.is_unregistered() ? QString{"発注内容"} : QString{};
    };
    on_show += [this] { admit() ? start() : close_unasked(); };
    on_close += [this] { finish(); };
}

void OrderingWindow::add_pages() {
    for (DeskPage* page : std::initializer_list<DeskPage*>{budget_, breakdown_, issue_, schedule_}) pages_->add(page);
    budget_->on_search_wanted += [this] { commands_.search_job(); };
    budget_->on_reload_wanted += [this] { commands_.reload_job(); };
    schedule_->on_registration_wanted += [this] { commands_.register_orders(); };
    pages_->may_change = [this] { return ui::guarded([this] { commands_.settle(); }); };
}

void OrderingWindow::connect_header() {
    header_->on_number_entered += [this] { commands_.call_up_number(); };
    header_->on_number_double_click += [this] {
        if (budget_->is_active()) commands_.search_job();
    };
    header_->on_reset_wanted += [this] { commands_.reset(); };
    header_->on_name_double_click += [this] { commands_.count_name_double_click(); };
    header_->on_second_database_wanted += [this] { commands_.use_second_database(); };
    header_->on_shared_database_wanted += [this] { commands_.use_shared_database(); };
    header_->on_work_type_filter += [this] { commands_.filter_work_types(); };
}

void OrderingWindow::set_keys() {
    keys_.disabled_keys_answer = true;
    keys_.set(F1, "Ｈｅｌｐ", open_help);
    keys_.set(F12, "終　了", [this] { exit(); });
    // The switch itself is never shown, so the key says what became of it.
    keys_.set(Shift + F1, {}, [this] { commands_.switch_on_administrator_functions(); });
    keys_.set(Shift + F7, {}, [this] { commands_.merge_lines(); });
}

// F3 registers on every page; F5 and F11 of a page that gives none go back to the job number and prepare printing.
// They show from the first frame.
void OrderingWindow::show_page_keys() {
    pages_->show_keys_on(keys_, {
                                    {F3, "登　録", [this] { commands_.register_orders(); }},
                                    {F5, {}, [this] { header_->focus_number(); }},
                                    {F11, {}, [this] { desk_.prepare_printing(); }},
                                    {Shift + F12, {}, {}, false},
                                });
}

bool OrderingWindow::admit() {
    Access access = Access::refused;
    ui::guarded([&] {
        shared().connect();
        const Access granted = check_login(shared());
        if (granted != Access::refused) desk_.local.connect();
        access = granted;
    });
    desk_.is_administrator = access == Access::administrator;
    return access != Access::refused;
}

void OrderingWindow::start() {
    keys_.set_caption(Shift + F1, desk_.is_administrator ? "管理権限" : "");
    keys_.set_enabled(Shift + F1, desk_.is_administrator);
    commands_.prepare();

    if (sys::file_exists(form_state_file)) common::load_form_state(form_state_file, *this);
    common::format_edits_by_name(*this);
    fill_screen_if_maximised();  // the saved place and size are for a window that is not maximised
    desk_.on_start();
    header_->focus_number();
    started_ = true;
    write_layout_files();
}

// After a start that did not go through, the controls hold nothing that is worth storing.
void OrderingWindow::finish() {
    if (!started_) return;
    ui::guarded([this] { commands_.finish(); });
    common::save_form_state(form_state_file, *this);
}

}  // namespace ordering
