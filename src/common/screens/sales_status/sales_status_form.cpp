#include "common/screens/sales_status/sales_status_form.h"

#include "common/reports/sales_result_sheets.h"
#include "common/rules/date_entry.h"
#include "common/store/company_settings.h"
#include "common/store/sales_results.h"
#include "platform/report/output.h"
#include "platform/system/clock.h"
#include "platform/text/date.h"
#include "platform/text/kana.h"
#include "platform/ui/busy.h"
#include "platform/ui/fonts.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace common {
namespace {

using namespace ui::keys;
using namespace ui::layout;
using Host = SalesStatusForm::Host;

/// The widths are the least that a column takes; all of them share the room that the window has beyond that.
ui::GridColumns spread(ui::GridColumns columns) {
    for (ui::GridColumn& column : columns) column.stretch = true;
    return columns;
}

ui::GridColumns staff_columns(Host host) {
    const bool viewer = host == Host::viewer;
    return spread({
        {.field = "NAME", .title = "担当者", .width = viewer ? 118 : 134},
        {.field = "MENDAN_KAZU", .title = "面談回数", .width = 66},
        {.field = "MENDAN_KEN", .title = "面談件数", .width = 66},
        {.field = "SINKI_KAZU", .title = "新規顧客", .width = 66},
        {.field = "RUIKEI_KAZU", .title = "現在顧客", .width = 66},
        {.field = "A_KAZU", .title = "Aﾗﾝｸ", .width = 44},
        {.field = "B_KAZU", .title = "Bﾗﾝｸ", .width = 44},
        {.field = "C_KAZU", .title = "Cﾗﾝｸ", .width = 44},
        {.field = "KEIYAKU_KAZU", .title = "当月契約数", .width = viewer ? 110 : 88},
        {.field = "T_KEIYAKU_KAZU", .title = "累計契約数", .width = viewer ? 110 : 88},
        {.field = "KEIYAKU_KIN", .title = "当月契約額", .width = viewer ? 110 : 130},
        {.field = "T_KEIYAKU_KIN", .title = "累計契約額", .width = viewer ? 110 : 130},
    });
}

ui::GridColumns analysis_columns() {
    return spread({
        {.field = "NAME", .title = "営業区分", .width = 280},
        {.field = "NAME2", .title = "面談区分", .width = 280},
        {.field = "KIKAN", .title = "営業期間", .width = 83},
        {.field = "KENSUU", .title = "契約件数", .width = 83},
        {.field = "KINGAKU", .title = "契約金額", .width = 167},
    });
}

ui::Edit* date_edit(const QString& name, int digits) {
    return new ui::Edit{
        name,
        {.width = 8 * digits + 18, .max_length = digits, .align = ui::Align::right, .input = ui::InputMode::disabled}};
}

void fill_if_empty(ui::Edit* edit, int number) {
    if (edit->is_empty()) edit->set_integer(number);
}

/// A year of another age is a typing error, and no results lie there.
constexpr int first_year = 1900;
constexpr int last_year = 2100;

/// A function key does not leave the edit, so its year may still lack the century or be an era's, and may be in
/// full-width digits. A year of letters is refused by the field's name.
int year_in(ui::Edit* edit, const QString& field) {
    QString typed = text::to_half_width(edit->text()).trimmed();
    if (!typed.isEmpty() && typed.front().isLetter()) typed = full_year(typed);
    const int year = text::read_at(edit->objectName(), [&] {
        text::stored_integer(typed, field, {0, 9999});
        // Two digits are a year of this century.
        const int year = text::parse_date(typed + "/1/1", sys::today()).year();
        text::check_number(year, field, {first_year, last_year, true});
        return year;
    });
    edit->set_integer(year);  // the period that is loaded is the one shown
    return year;
}

}  // namespace

SalesStatusForm::SalesStatusForm(db::Connection& shared, db::Connection& local, ui::FunctionKeys& keys, Host host)
    : shared_{shared},
      local_{local},
      host_{host},
      year_{date_edit("NEN01", 4)},
      month_{date_edit("TUKI01", 2)},
      start_year_{date_edit("NEN02", 4)},
      start_month_{date_edit("TUKI02", 2)},
      start_day_{date_edit("HI02", 2)},
      staff_grid_{new ui::Grid{"DBGrid1", staff_results_, staff_columns(host), ui::Grid::Kind::list}},
      analysis_grid_{new ui::Grid{"DBGrid2", analysis_, analysis_columns(), ui::Grid::Kind::list}} {
    for (const ui::GridColumn& figure : staff_grid_->columns() | std::views::drop(1)) {
        staff_results_.set_format(figure.field, "#,###");
    }
    analysis_.set_format("KIKAN", "#,##0.0;-#,##0.0;#");
    analysis_.set_format("KENSUU", "#,###");
    analysis_.set_format("KINGAKU", "#,###");

    lay_out();
    if (host == Host::viewer) limit_typed_dates();
    keys.set(F10, "ファイル", [this] { export_list(); });
    keys.set(F11, "印　刷", [this] { print_list(); });
}

void SalesStatusForm::lay_out() {
    setFont(ui::font(ui::mincho, 16));
    staff_grid_->set_tab_stop(false);
    Row{staff_grid_}.fill(staff_page_, 4);
    Row{analysis_grid_}.fill(analysis_page_, 4);
    auto* pages = new ui::Pages{"PageControl1"};
    pages->add(staff_page_);
    pages->add(analysis_page_);

    const bool with_day = host_ == Host::viewer;
    if (!with_day) start_day_->hide();
    Column{
        Row{year_, "年", month_, "月度実績", Space{32}, start_year_, "年", start_month_,
            with_day ? "月" : "月からの累計", start_day_, with_day ? "日からの累計" : "", stretch},
        pages,
    }
        .fill(this, 8);
}

void SalesStatusForm::limit_typed_dates() {
    const auto limit_month = [](ui::Edit* month) {
        if (month->integer() > 12) month->set_integer(sys::today().month());
    };
    const auto last_start_day = [this] { return text::days_in_month(start_year_->integer(), start_month_->integer()); };

    month_->on_change += [=, this] {
        limit_month(month_);
        start_month_->set_text(month_->text());
        start_year_->set_text(year_->text());
        start_day_->set_integer(last_start_day());
    };
    start_month_->on_change += [=, this] {
        limit_month(start_month_);
        start_day_->set_integer(last_start_day());
    };
    start_day_->on_change += [=, this] {
        if (start_day_->integer() > last_start_day()) start_day_->set_integer(last_start_day());
    };
}

void SalesStatusForm::reset() {
    closing_ = {closing_month(shared_), closing_day(shared_)};
    const QDate month = month_to_report(sys::today());
    year_->set_integer(month.year());
    month_->set_integer(month.month());
    show_cumulative_start(business_year_start(month, closing_));
    year_->set_focus();

    close_lists();
    reset_sales_results(local_);
}

void SalesStatusForm::show_cumulative_start(QDate start) {
    start_year_->set_text(text::format_date(start, "yyyy"));
    start_month_->set_text(text::format_date(start, "m"));
    start_day_->set_text(text::format_date(start, "d"));
}

SalesPeriod SalesStatusForm::chosen_period() {
    fill_if_empty(year_, sys::today().year());
    fill_if_empty(start_year_, sys::today().year());
    // Both years are read before an empty month is filled, whose change copies the month's year over the other.
    year_in(year_, "月度実績の年");
    year_in(start_year_, "累計の年");
    fill_if_empty(month_, sys::today().month());

    const int year = year_in(year_, "月度実績の年");
    const int month = int(month_->stored_integer("月度実績の月", {1, 12}).value_or(sys::today().month()));
    const int start_year = year_in(start_year_, "累計の年");
    const SalesPeriod period = sales_period(year, month, start_year, closing_);
    // The viewer copies the month's year into the start, which is a year too late from New Year to the closing.
    const bool starts_too_late = host_ == Host::viewer && period.cumulative_start > period.month_end;
    return starts_too_late ? sales_period(year, month, start_year - 1, closing_) : period;
}

void SalesStatusForm::close_lists() {
    loaded_period_.reset();
    staff_results_.close();
    analysis_.close();
}

void SalesStatusForm::load() {
    const ui::Busy busy;
    closing_ = {closing_month(shared_), closing_day(shared_)};
    const SalesPeriod period = chosen_period();
    close_lists();
    show_cumulative_start(period.cumulative_start);

    compute_sales_results(shared_, local_, period);
    open_sales_analysis(analysis_);
    open_staff_results(staff_results_);
    loaded_period_ = period;
    loaded_edits_ = shown_period();
}

QStringList SalesStatusForm::shown_period() const {
    return {year_->text(), month_->text(), start_year_->text(), start_month_->text(), start_day_->text()};
}

void SalesStatusForm::export_list() {
    if (!loaded_period_) return ui::inform("「読　込」で実績を読み込んでください。");
    // The file names no period: it is written only of the period that the screen shows.
    if (shown_period() != loaded_edits_)
        return ui::inform("画面の期間の実績は読み込まれていません。\n「読　込」で実績を読み込んでください。");
    const bool by_staff = staff_page_->is_active();
    ui::Grid& grid = *(by_staff ? staff_grid_ : analysis_grid_);
    // Said before the file is chosen, which would otherwise be chosen for nothing.
    if (grid.dataset().is_empty()) return ui::inform("一覧に出力する行がありません。");
    const auto file =
        ui::choose_file_to_save(by_staff ? "担当者別営業実績表.CSV" : "営業実績分析表.CSV", "Text File (*.csv *.CSV)");
    if (!file) return;
    ui::grid_to_text_file(*file, grid);
    grid.dataset().first();
}

void SalesStatusForm::print_list() {
    // The paper names the period of its figures, whatever has been typed since they were loaded; without figures,
    // the edits show the period that it names.
    const SalesPeriod period = loaded_period_ ? *loaded_period_ : chosen_period();
    if (!loaded_period_) show_cumulative_start(period.cumulative_start);
    if (!report::choose_printer()) return;
    report::print(staff_page_->is_active() ? staff_results_sheet(staff_results_, period)
                                           : sales_analysis_sheet(analysis_, period));
}

}  // namespace common
