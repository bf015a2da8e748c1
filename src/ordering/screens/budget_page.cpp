#include "ordering/screens/budget_page.h"

#include <limits>

#include "common/screens/ask_confirm.h"
#include "common/screens/calculator_dialog.h"
#include "common/screens/pickers/estimate_picker.h"
#include "common/screens/program.h"
#include "ordering/reports/budget_summary.h"
#include "ordering/reports/slips/forms.h"
#include "ordering/screens/job_header.h"
#include "ordering/screens/order_grids.h"
#include "ordering/store/budget_rows.h"
#include "ordering/store/estimate_import.h"
#include "ordering/store/slips/orders.h"
#include "platform/report/output.h"
#include "platform/system/programs.h"
#include "platform/text/stored_text.h"
#include "platform/ui/busy.h"
#include "platform/ui/colors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

using namespace ui::keys;
using namespace ui::layout;

constexpr auto center = ui::Align::center;
constexpr int a4_landscape_choice = 1;
const QString payment_schedule = "paymentschedule.exe";

const ui::GridColumn columns[] = {
    {.field = "KOUSYUMEI", .title = "工種名", .width = 150, .stretch = true},
    {.field = "S_NAME", .title = "業者名", .width = 275, .stretch = true},
    {.field = "KIN_05", .title = "設計予算", .width = 94},
    {.field = "KIN_03", .title = "実行予算", .width = 94},
    {.field = "KIN_04", .title = "発注金額", .width = 94},
    {.field = "KIN_06", .title = "差　額", .width = 102},
    {.field = "H_DATE", .title = "発注日付", .width = 72, .align = center},
    {.field = "S_DATE_0", .title = "開始", .width = 72, .align = center},
    {.field = "E_DATE_0", .title = "完了", .width = 72, .align = center},
    {.field = "HT_NO", .title = "注番", .width = 40},
};

}  // namespace

BudgetPage::BudgetPage(Desk& desk, JobHeader& header)
    : DeskPage{desk, "TabSheet1", "予算集計表"},
      header_{header},
      grid_{new ui::Grid{"DBGrid1", desk.budget_rows, columns}} {
    grid_->setFont(ui::font(ui::mincho, 16));
    grid_->set_row_colors(budget_row_colors);
    ui::set_text_color(reductions_, ui::colors::red);
    Column{Grow{grid_}, totals_panel()}.fill(this, 6);

    grid_->on_double_click += [this] {
        if (is_on_work_period(*grid_)) edit_work_period();
    };
    on_show += [this] { refresh(); };
    desk_.on_start += [this] { refresh(); };
    desk_.on_orders_replaced += [this] { refresh(); };
}

ui::Edit* BudgetPage::amount(const QString& name) {
    return new ui::Edit{name, {.width = 126, .align = ui::Align::right, .read_only = true}};
}

BudgetPage::ThreeAmounts BudgetPage::three_amounts(const QString& name) {
    return {amount(name + '1'), amount(name + '2'), amount(name + '3')};
}

Item BudgetPage::totals_panel() {
    const auto title = [](const char* text) { return Aligned{Qt::AlignCenter, text}; };
    const Space gap{24};
    return Row{
        Table{
            {"契約金額", contract_, gap, none, title("設計予算"), title("実行予算"), title("発注金額"), gap,
             title("発注増減額")},
            {"追加金額", additions_, gap, "予算金額", budgets_[0], budgets_[1], budgets_[2], gap, difference_},
            {"減少金額", reductions_, gap, "粗 利 益", profits_[0], profits_[1], profits_[2]},
            {"合計金額", total_, gap, "利 益 率", rates_[0], rates_[1], rates_[2], "％"},
        }
            .spacing(4),
        stretch,
        Column{paper_, new ui::ToolButton{"SpeedButton1", "ファイル出力", [this] { export_rows(); }}, Space{0}},
    };
}

std::vector<ui::PageKey> BudgetPage::keys() {
    return {
        {F5, "検　索", [this] { on_search_wanted(); }},
        {F6, "リスト", [this] { print_partners(); }},
        {F7, sys::program_exists(payment_schedule) ? "支払予定" : "", [this] { start_program(payment_schedule); }},
        {F8, "支払査定", [this] { start_program("paymentreview.exe"); }},
        {F9, "見積読込", [this] { import_estimate(); }},
        {F10, "工期設定", [this] { edit_work_period(); }},
        {F11, "印　刷", [this] { print(); }},
        {Shift + F9, "見積追加", [this] { add_estimate(); }},
        {Shift + F11, "再読込", [this] { on_reload_wanted(); }},
        {Shift + F12, "注番変更", [this] { change_order_number(); }},
    };
}

void BudgetPage::refresh() {
    // After a load that failed, the work tables still hold the job before.
    if (!desk_.has_job()) {
        desk_.budget_rows.close();
        return show_totals(budget_totals({}, {}, 0));
    }
    open_budget_rows(desk_.budget_rows);
    show_totals(total_budget(desk_.local, desk_.job));
}

void BudgetPage::show_totals(const BudgetTotals& totals) {
    contract_->set_text(totals.contract);
    additions_->set_text(totals.additions);
    reductions_->set_text(totals.reductions);
    total_->set_text(totals.total);
    for (size_t column = 0; column < budgets_.size(); ++column) {
        budgets_[column]->set_text(totals.budgets[column]);
        profits_[column]->set_text(totals.profits[column]);
        rates_[column]->set_text(totals.rates[column]);
    }
    difference_->set_text(totals.difference);
}

void BudgetPage::import_estimate() {
    if (!desk_.has_job()) return header_.ask_for_job();
    if (!desk_.administrator_functions && has_issued_orders(desk_.local)) {
        return ui::inform("発注済みデーターが有ります。");
    }
    const auto estimate = desk_.pickers.estimate().pick();
    if (!estimate) return;
    if (*estimate > 0) {
        const ui::Busy busy;
        desk_.with_progress([&](const RowProgress& progress) {
            replace_by_estimate(
                desk_.shared, desk_.local, *estimate,
                {.matches_names = desk_.import_matches_names, .merges_lines = desk_.import_merges_lines}, progress);
        });
    }
    desk_.on_orders_replaced();
    header_.list_used_work_types();
}

void BudgetPage::add_estimate() {
    if (!desk_.has_job()) return header_.ask_for_job();
    const int estimate = desk_.pickers.estimate().pick().value_or(0);
    if (estimate <= 0) return;
    const ui::Busy busy;
    desk_.with_progress(
        [&](const RowProgress& progress) { append_estimate(desk_.shared, desk_.local, estimate, progress); });
    desk_.on_orders_replaced();
}

void BudgetPage::edit_work_period() {
    if (!desk_.has_job()) return header_.ask_for_job();
    const db::Row order = desk_.budget_rows.row();
    if (order["T_CD_2"].integer() < 1) return;
    desk_.edit_work_period(order, WorkPeriodDialog::Opener::job_list);
    desk_.budget_rows.reload();
}

void BudgetPage::change_order_number() {
    if (!desk_.has_job()) return header_.ask_for_job();
    const db::Row order = desk_.budget_rows.row();
    if (order["H_DATE"].is_null()) return;
    // The order takes the number as the calculator shows it, so a fraction is refused rather than cut; an issued order
    // of number 0 would be listed as never issued.
    const auto typed = desk_.pickers.calculator().calculate({}, {{"注番", {1, std::numeric_limits<int>::max(), true}}});
    if (!typed) return;
    if (!common::ask_confirm("発注番号を変更をしてよろしいですか？")) return;
    renumber_order(desk_.local, order["KOUSYU"].integer(), order_key_of(order), static_cast<int>(typed->value));
    desk_.budget_rows.reload();
}

void BudgetPage::export_rows() {
    if (desk_.budget_rows.is_empty()) return;
    export_grid(*grid_, "発注集計表");
    desk_.budget_rows.first();
}

// A summary of no job would be headed by nothing, and is not printed.
void BudgetPage::print() {
    if (!desk_.has_job()) return header_.ask_for_job();
    desk_.prepare_printing();
    const report::Document summary =
        budget_summary(desk_.job, total_budget(desk_.local, desk_.job), desk_.budget_rows,
                       paper_->index() == a4_landscape_choice ? report::a4_landscape : report::a3_portrait);
    if (desk_.wants_preview) return report::preview(summary);
    report::print_with_dialog(summary);
}

void BudgetPage::print_partners() {
    if (!desk_.has_job()) return header_.ask_for_job();
    if (report::choose_printer()) {
        report::preview_or_print(partner_list(desk_.job.K_NAME1, read_partners(desk_.shared, desk_.local)),
                                 desk_.wants_preview);
    }
}

void BudgetPage::start_program(const QString& name) {
    common::start_companion(name);
    desk_.window.setWindowState(Qt::WindowMaximized);
}

}  // namespace ordering
