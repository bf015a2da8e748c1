#include "ordering/screens/ordering_window.h"

#include <QScopeGuard>

#include "common/screens/focus_rules.h"
#include "common/screens/form_state.h"
#include "common/screens/pickers/job_picker.h"
#include "common/screens/program.h"
#include "common/store/databases.h"
#include "ordering/screens/breakdown_page.h"
#include "ordering/screens/budget_page.h"
#include "ordering/screens/issue_page.h"
#include "ordering/screens/job_header.h"
#include "ordering/screens/layout_files.h"
#include "ordering/screens/schedule_page.h"
#include "ordering/store/job_orders.h"
#include "ordering/store/masters.h"
#include "platform/system/paths.h"
#include "platform/ui/busy.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

using namespace ui::keys;
using namespace ui::layout;

/// Merging lines loses data, so it stays locked until the job's name has been double-clicked so often.
constexpr int double_clicks_to_unlock = 5;

}  // namespace

OrderingWindow::OrderingWindow()
    : MainWindow{"発注管理システム " + common::product_title("HOLVENTA Ver 2021"), {1280, 750}},
      header_{new JobHeader{desk_}},
      budget_{new BudgetPage{desk_}} {
    add_pages();
    set_contents(Column{header_, Grow{pages_}}.spacing(0), 6);
    common::install_focus_rules(*this);
    connect_header();
    set_keys();

    on_show += [this] { admit() ? start() : close_unasked(); };
    on_close += [this] { finish(); };
}

void OrderingWindow::add_pages() {
    pages_->add(budget_);
    pages_->add(new BreakdownPage{desk_});
    pages_->add(new IssuePage{desk_});
    pages_->add(new SchedulePage{desk_});
    desk_.on_job_dates += [this] { header_->show_job(); };

    pages_->may_change = [this] { return ui::guarded([this] { desk_.on_write_back(); }); };
    budget_->on_show += [this] {
        keys_.set(F5, "検　索", [this] { search_job(); });
        keys_.set(Shift + F11, "再読込", [this] { reload_job(); });
    };
}

void OrderingWindow::connect_header() {
    header_->on_number_entered += [this] {
        const auto jobs = common::jobs_numbered(shared(), header_->number());
        call_up(jobs.empty() ? common::Job{} : jobs.front(), Desk::CallUp::by_number);
    };
    header_->on_number_double_click += [this] {
        if (budget_->is_active()) search_job();
    };
    header_->on_reset_wanted += [this] { reset(); };
    header_->on_name_double_click += [this] { ++name_double_clicks_; };
    header_->on_second_database_wanted += [this] { use_second_database(); };
    header_->on_shared_database_wanted += [this] {
        use_shared_database();
        shared().connect();
    };
}

void OrderingWindow::set_keys() {
    keys_.disabled_keys_answer = true;
    keys_.set(F1, "Ｈｅｌｐ", open_help);
    keys_.set(F3, "登　録", [this] { register_job(); });
    keys_.set(F12, "終　了", [this] { close_unasked(); });
    keys_.set(Shift + F1, {}, [this] {
        if (!desk_.is_administrator) return;
        desk_.administrator_functions = true;
        desk_.on_administrator_functions();
    });
    keys_.set(Shift + F7, {}, [this] { merge_lines(); });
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
    upgrade_shared_tables(shared());
    ensure_work_tables(desk_.local);
    load_orders(shared(), desk_.local, {}, OrderSource::registered);
    desk_.terms = company_terms(shared());
    desk_.pickers.settings.uses_work_categories = desk_.terms.uses_work_categories;

    if (sys::file_exists(form_state_file)) common::load_form_state(form_state_file, *this);
    common::format_edits_by_name(*this);
    setWindowState(Qt::WindowMaximized);
    desk_.on_start();
    budget_->on_show();
    desk_.on_back_to_job_number();
    started_ = true;
    write_layout_files();
}

// After a start that did not go through, the controls hold nothing that is worth storing.
void OrderingWindow::finish() {
    if (!started_) return;
    ui::guarded([this] { desk_.on_close(); });
    common::save_form_state(form_state_file, *this);
}

void OrderingWindow::search_job() {
    desk_.on_back_to_job_number();
    common::JobPicker& picker = desk_.pickers.job();
    picker.set_completion(common::Completion::unfinished);
    picker.set_payment(common::Payment::open);
    if (const auto job = picker.pick()) return call_up(*job, Desk::CallUp::by_search);
    copy_work_types(shared(), desk_.local);
    desk_.on_orders_replaced();
}

void OrderingWindow::call_up(const common::Job& job, Desk::CallUp way) {
    budget_->activate();
    desk_.job = job;
    load_job(shared());
    desk_.on_call_up(way);
    desk_.on_back_to_job_number();
}

// A job that is only half there must not look loaded: F3 would replace its orders by the half.
void OrderingWindow::load_job(db::Connection& source) {
    const ui::Busy busy;
    auto put_away = qScopeGuard([this] {
        desk_.job = {};
        header_->show_job();
        desk_.budget_rows.close();
        budget_->show_totals({});
    });
    if (desk_.has_job() && !traders_copied_) {
        copy_traders(source, desk_.local);
        traders_copied_ = true;
    }
    desk_.orders_version.reset();
    const bool from_shared = &source == &shared();
    const db::Value version = load_orders(source, desk_.local, desk_.has_job() ? desk_.job.K_NO : QString{},
                                          from_shared ? OrderSource::registered : OrderSource::replacement);
    if (from_shared) desk_.orders_version = version;
    header_->show_job();
    desk_.on_orders_replaced();
    put_away.dismiss();
}

void OrderingWindow::reload_job() {
    if (header_->number().isEmpty()) return;
    use_shared_database();
    db::Connection second{common::second_database()};
    second.connect();
    load_job(second);
}

void OrderingWindow::reset() {
    budget_->activate();
    desk_.job = {};
    load_job(shared());
    common::format_edits_by_name(*this);
    desk_.on_reset();
}

void OrderingWindow::register_job() {
    if (header_->number().isEmpty()) return;
    if (!desk_.has_job()) return ui::inform("工事名称が不正です。");
    try {
        const ui::Busy busy;
        desk_.before_registration();
        desk_.on_write_back();
        desk_.orders_version =
            register_orders(shared(), desk_.local, desk_.job.K_NO, desk_.by_branch_office, desk_.orders_version);
    } catch (const Failure& failure) {
        throw Failure{"登録に失敗しました。\n" + failure.message()};
    }
    ui::inform("登録しました。");
}

void OrderingWindow::merge_lines() {
    if (name_double_clicks_ < double_clicks_to_unlock || !desk_.has_job()) return;
    const ui::Busy busy;
    desk_.on_write_back();
    merge_repeated_lines(shared(), desk_.local, desk_.job.K_NO);
    desk_.on_orders_replaced();
}

// Orders loaded from one database and registered into the other are meant to replace what is there.
void OrderingWindow::use_second_database() {
    desk_.orders_version.reset();
    auto go_back = qScopeGuard([this] { use_shared_database(); });
    shared().redirect(common::second_database());
    shared().connect();
    go_back.dismiss();
}

void OrderingWindow::use_shared_database() {
    desk_.orders_version.reset();
    shared().redirect(common::shared_database());
}

}  // namespace ordering
