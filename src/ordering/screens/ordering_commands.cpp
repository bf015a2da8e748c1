#include "ordering/screens/ordering_commands.h"

#include <QScopeGuard>

#include "common/screens/form_state.h"
#include "common/screens/pickers/job_picker.h"
#include "ordering/screens/breakdown_page.h"
#include "ordering/screens/budget_page.h"
#include "ordering/screens/job_header.h"
#include "ordering/screens/slip_header.h"
#include "ordering/store/job_orders.h"
#include "ordering/store/masters.h"
#include "platform/db/error.h"
#include "platform/ui/busy.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

constexpr int double_clicks_to_unlock = 5;

}  // namespace

void OrderingCommands::prepare() {
    upgrade_shared_tables(desk_.shared);
    ensure_work_tables(desk_.local);
    load_orders(desk_.shared, desk_.local, {}, OrderSource::registered);
    desk_.terms = company_terms(desk_.shared);
    desk_.pickers.settings.uses_work_categories = desk_.terms.uses_work_categories;
}

void OrderingCommands::search_job() {
    header_.focus_number();
    common::JobPicker& picker = desk_.pickers.job();
    picker.set_completion(common::Completion::unfinished);
    picker.set_payment(common::Payment::open);
    if (const auto job = picker.pick()) {
        if (may_call_up(job->K_NO)) call_up(*job, Desk::CallUp::by_search);
        return;
    }
    copy_work_types(desk_.shared, desk_.local);
    desk_.on_orders_replaced();
}

// A number of no job empties the header all the same.
void OrderingCommands::call_up_number() {
    const QString number = header_.number();
    if (!may_call_up(number)) return;
    const auto jobs = common::jobs_numbered(desk_.shared, number);
    call_up(jobs.empty() ? common::Job{} : jobs.front(), Desk::CallUp::by_number);
    if (jobs.empty()) ui::inform(QString{"工事番号 %1 の工事はありません。"}.arg(number));
}

void OrderingCommands::call_up(const common::Job& job, Desk::CallUp way) {
    budget_.activate();
    desk_.job = job;
    load_job(desk_.shared);
    slip_header_.show_job(way);
    header_.focus_number();
}

bool OrderingCommands::may_call_up(const QString& number) {
    settle();
    if (!desk_.local.is_unregistered() ||
        ui::confirm("発注内容の変更が登録されていません。\n工事番号 " + number +
                        " の工事を呼び出すと、この変更は失われます。\n\n呼び出しますか？",
                    ui::Default::no))
        return true;
    header_.show_job();
    return false;
}

// A job that is only half there must not look loaded: F3 would replace its orders by the half.
void OrderingCommands::load_job(db::Connection& source) {
    const ui::Busy busy;
    auto put_away = qScopeGuard([this] {
        desk_.job = {};
        header_.show_job();
        desk_.budget_rows.close();
        budget_.show_totals({});
    });
    if (desk_.has_job() && !traders_copied_) {
        copy_traders(source, desk_.local);
        traders_copied_ = true;
    }
    desk_.orders_version.reset();
    const bool from_shared = &source == &desk_.shared;
    db::Value version;
    desk_.with_progress([&](const RowProgress& progress) {
        version = load_orders(source, desk_.local, desk_.has_job() ? desk_.job.K_NO : QString{},
                              from_shared ? OrderSource::registered : OrderSource::replacement, progress);
    });
    if (from_shared) desk_.orders_version = version;
    header_.show_job();
    desk_.on_orders_replaced();
    put_away.dismiss();
}

void OrderingCommands::reload_job() {
    if (header_.number().isEmpty()) return header_.ask_for_job();
    redirect_to_shared_database();
    db::Connection second{common::second_database()};
    second.connect();
    load_job(second);
}

void OrderingCommands::reset() {
    budget_.activate();
    desk_.job = {};
    load_job(desk_.shared);
    common::format_edits_by_name(desk_.window);
    slip_header_.reset();
}

void OrderingCommands::register_orders() {
    if (header_.number().isEmpty()) return header_.ask_for_job();
    if (!desk_.has_job()) return ui::inform("工事名称が不正です。");
    try {
        const ui::Busy busy;
        breakdown_.compute_line();
        breakdown_.settle();
        desk_.with_progress([&](const RowProgress& progress) {
            desk_.orders_version = ordering::register_orders(desk_.shared, desk_.local, desk_.job.K_NO,
                                                             desk_.by_branch_office, desk_.orders_version, progress);
        });
    } catch (const Failure& failure) {
        // Whether it failed is what a registration whose answer was lost cannot tell.
        const auto* error = dynamic_cast<const db::Error*>(&failure);
        if (error && error->kind() == db::Error::Kind::unsettled) throw;
        throw Failure{"登録に失敗しました。\n" + failure.message(), failure.details()};
    }
    ui::inform("登録しました。");
}

void OrderingCommands::merge_lines() {
    if (name_double_clicks_ < double_clicks_to_unlock || !desk_.has_job()) return;
    const ui::Busy busy;
    breakdown_.settle();
    desk_.with_progress([&](const RowProgress& progress) {
        merge_repeated_lines(desk_.shared, desk_.local, desk_.job.K_NO, progress);
    });
    desk_.on_orders_replaced();
}

void OrderingCommands::settle() {
    breakdown_.settle();
}

void OrderingCommands::filter_work_types() {
    breakdown_.filter_work_types();
}

void OrderingCommands::switch_on_administrator_functions() {
    if (!desk_.is_administrator) return ui::inform("管理権限がありません。");
    desk_.administrator_functions = true;
    breakdown_.switch_on_administrator_functions();
    ui::inform("管理者機能を有効にしました。");
}

void OrderingCommands::finish() {
    slip_header_.finish();
}

void OrderingCommands::use_second_database() {
    desk_.orders_version.reset();
    auto go_back = qScopeGuard([this] { redirect_to_shared_database(); });
    desk_.shared.redirect(common::second_database());
    desk_.shared.connect();
    go_back.dismiss();
}

void OrderingCommands::use_shared_database() {
    redirect_to_shared_database();
    desk_.shared.connect();
}

void OrderingCommands::redirect_to_shared_database() {
    desk_.orders_version.reset();
    desk_.shared.redirect(common::shared_database());
}

}  // namespace ordering
