#include "estimating/screens/estimate_commands.h"

#include <QDir>
#include <QScopeGuard>

#include "common/store/tax_rates.h"
#include "estimating/screens/dialogs/overwrite_dialog.h"
#include "estimating/screens/dialogs/rate_dialog.h"
#include "estimating/screens/dialogs/recall_dialog.h"
#include "estimating/store/page_edits.h"
#include "estimating/store/registered_estimates.h"
#include "estimating/store/start_up.h"
#include "estimating/store/work_estimate.h"
#include "platform/system/clock.h"
#include "platform/system/paths.h"
#include "platform/ui/busy.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"

namespace estimating {

void EstimateCommands::choose_edition(const QString& title) {
    const QString company = company_name(desk_.shared);
    desk_.edition = read_edition(desk_.shared, title, company);
    desk_.pickers.settings = {.uses_work_categories = desk_.edition.uses_work_categories(),
                              .company_name = company,
                              .only_customers_with_code = true};
}

void EstimateCommands::prepare() {
    // Nothing here is kept in that folder, so the start goes on if it cannot be made.
    QDir{}.mkpath(sys::resolve("..\\LOCAL\\mitumori"));
    upgrade_shared_tables(desk_.shared);
    prepare_work_tables(desk_.local);
    desk_.tax_rate = seed_and_read_tax_rate(desk_.shared);
}

void EstimateCommands::resume() {
    Cover cover =
        saved_cover(desk_.local).value_or(Cover{.terms = {.tax_rate = desk_.tax_rate, .tax_mode = TaxMode::half}});
    if (desk_.edition.by_job_number) cover.terms.tax_mode = TaxMode::half;
    cover_.show_cover(cover);
    cover_.sum_lines();
    resumed_ = true;
    if (desk_.edition.marks_housing_variant) mark_housing_variant(desk_.shared);
}

/// Each step is tried by itself: one that fails must not cost the user what the others save.
void EstimateCommands::finish() {
    if (!resumed_) return;
    ui::guarded([this] { set_explanations_off(desk_.local, desk_.explanations_off); });
    ui::guarded([this] { cover_.activate(); });
    ui::guarded([this] { cover_.sum_lines(); });
    ui::guarded([this] { save_cover(desk_.local, cover_.read()); });
    // The window is still seen here: it hides once the closing is over.
    ui::guarded([this] {
        desk_.with_progress(
            [this](const Progress& progress) { keep_history(desk_.local, cover_.head().number->integer(), progress); });
    });
}

/// The user is taken to the field to fill in, from whichever page the registration was asked for.
bool EstimateCommands::has_job_name(const Cover& cover) {
    if (!cover.job.isEmpty()) return true;
    cover_.activate();
    cover_.focus_job();
    ui::inform("工事名称を入力してください。");
    return false;
}

/// From the menu it may be asked for on a page of lines, whose lines are about to be replaced: they are registered
/// into the work tables as the cover comes up, as on any change of page.
bool EstimateCommands::offer_registration() {
    cover_.activate();
    cover_.focus_date();
    return !has_lines(desk_.local) || !ui::confirm("見積を登録しますか？") || register_estimate(nullptr);
}

void EstimateCommands::start_new() {
    if (!offer_registration()) return;
    desk_.tax_rate = common::tax_rate_on(desk_.shared, sys::today()).value_or(0);
    replace_lines(desk_.local, {});
    cover_.show_blank(desk_.edition.by_job_number ? TaxMode::half : TaxMode::cut, sys::today());
}

void EstimateCommands::recall() {
    if (!offer_registration()) return;
    if (const auto recall = desk_.dialogs.recall().pick()) {
        recall->as_template ? load_template(recall->number) : load(recall->number);
    } else {
        save_cover(desk_.local, cover_.read());
        cover_.head().show_lock();
    }
}

void EstimateCommands::load(int number) {
    const auto stored = find_estimate(desk_.shared, number);
    if (!stored) return;
    const ui::Busy busy;
    desk_.with_progress(
        [&](const Progress& progress) { recall_estimate(desk_.shared, desk_.local, number, stored->cover, progress); });
    cover_.show_cover(stored->cover);
}

void EstimateCommands::load_template(int number) {
    const ui::Busy busy;
    desk_.with_progress([&](const Progress& progress) {
        recall_estimate(desk_.shared, desk_.local, number,
                        {.date = sys::today(), .terms = {.tax_rate = desk_.tax_rate}}, progress);
    });
    cover_.show_blank(TaxMode::cut, sys::today());
    cover_.sum_lines();
}

Cover EstimateCommands::complete_cover(LevelPage* page) {
    if (page) {
        page->register_level();
        page->refresh();
    }
    cover_.sum_lines();
    return cover_.stored();
}

bool EstimateCommands::register_estimate(LevelPage* page) {
    Cover cover = complete_cover(page);
    if (!has_job_name(cover)) return false;
    if (find_estimate(desk_.shared, cover.number)) {
        const auto choice = ask_overwrite(cover.number);
        if (!choice) return false;
        if (choice == Overwrite::as_new) cover.number = 0;
        return write(cover);
    }
    if (is_deleted_since_called_up(desk_.shared, desk_.local, cover.number)) {
        if (!ui::confirm("この見積は他のパソコンで削除されています。\n新しい見積として登録しますか？")) return false;
        forget_called_up(desk_.local);
    }
    // The job number edition registers under the job's number, stored or not.
    if (!desk_.edition.by_job_number) cover.number = 0;
    return write(cover);
}

bool EstimateCommands::register_as_new(LevelPage* page) {
    Cover cover = complete_cover(page);
    cover.number = 0;
    return has_job_name(cover) && write(cover);
}

bool EstimateCommands::write(Cover cover) {
    Registration result{};
    {
        const ui::Busy busy;
        // Once the shared database has the estimate, the screen needs its number whatever else fails.
        const auto show_number = qScopeGuard([&] {
            if (cover.number > 0) cover_.head().show_number(cover.number);
        });
        desk_.with_progress([&](const Progress& progress) {
            result = estimating::register_estimate(desk_.shared, desk_.local, cover, desk_.edition, progress);
        });
    }
    cover_.head().show_lock();
    switch (result) {
        case Registration::locked: ui::inform("上書きするには、ロックを解除して下さい!"); return false;
        case Registration::settled: ui::inform("受注・請求書の見積は上書きできません。"); return false;
        default: ui::inform("登録しました。"); return true;
    }
}

void EstimateCommands::print(LevelPage* page) {
    const Cover cover = complete_cover(page);
    save_cover(desk_.local, cover);
    start_printing(cover.number);
}

void EstimateCommands::change_rates(LevelPage* page) {
    if (!desk_.views.costs_allowed()) return;
    QString subject = "全工種";
    Amounts amounts = estimate_total(desk_.local);
    Scope scope;
    if (page) {
        if (page->level() == Level::detail || page->grid().dataset().is_empty()) return;
        page->register_level();
        const Line line = page->grid().line();
        subject = line.NAME01;
        amounts = shown_amounts(line, page->level(), desk_.edition.price_unit());
        scope = {line.L_KUBUN, line.M_KUBUN};
    }
    desk_.dialogs.rate().run_for(subject, amounts, [&](RateChange change) {
        change.scope = scope;
        reprice_estimate(desk_.local, change);
    });
    page ? page->refresh() : cover_.focus_date();
    cover_.sum_lines();
}

void EstimateCommands::clear_confirmation_dates() {
    if (!desk_.views.costs_allowed() || !ui::confirm("全ての確認日付を空にしてよろしいですか？")) return;
    clear_dates(desk_.levels, "E_DATE02");
}

void EstimateCommands::clear_change_dates(LevelPage* page) {
    if (page) page->grid().finish_line();
    if (ui::confirm("全ての変更日付を空にしてよろしいですか？")) clear_dates(desk_.levels, "E_DATE03");
}

}  // namespace estimating
