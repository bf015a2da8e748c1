#include "ordering/screens/slips/statutory_dialog.h"

#include <array>

#include "common/rules/date_entry.h"
#include "common/screens/form_state.h"
#include "common/screens/pickers/staff_picker.h"
#include "common/screens/pickers/trader_picker.h"
#include "common/store/traders.h"
#include "ordering/rules/slips/payment_terms.h"
#include "ordering/store/slips/slip_texts.h"
#include "platform/system/clock.h"
#include "platform/system/paths.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

const QString state_file = QStringLiteral("H_PRI_S.DAT");
constexpr int tax_included = 1;

}  // namespace

const std::array<StatutoryDialog::FigureRule, 10>& StatutoryDialog::figure_rules() {
    constexpr text::NumberRange percentage{0, 100};
    constexpr text::NumberRange share{0, 100, true};
    constexpr text::NumberRange day{1, 31, true};
    static const std::array<FigureRule, 10> rules{{
        // The form leaves room for two digits: what is paid on account of the work done is never all of it.
        {"部分払いがある場合は出来高の　％", {0, 99}},
        {"現金", share},
        {"手形", share},
        {"サイト", {0, 999, true}},
        {"履行遅滞の遅延利息年　％", percentage},
        {"過払いの返還利息　年　％", percentage},
        {"瑕疵担保期間　年", {1900, 2100, true}},
        {"瑕疵担保期間　年　月", {1, 12, true}},
        {"〆日　毎月", day},
        {"支払日", day},
    }};
    return rules;
}

StatutoryDialog::StatutoryDialog(SlipRun& run) : Dialog{"Form_H_PRI_S", "法令発注書設定"}, run_{run} {
    lay_out();
    connect_fields();
    // The company keeps the terms as they are typed, for every PC: they are judged before they are kept.
    may_close = [this] {
        check_figures();
        tax_rate_->stored_number("消費税率", tax_rates);
        return true;
    };
    on_show += [this] { start(); };
    on_close += [this] { ui::guarded([this] { finish(); }); };
}

void StatutoryDialog::start() {
    const auto quiet = loading_.hold();
    Desk& desk = run_.desk;
    if (sys::file_exists(state_file)) common::load_form_state(state_file, *this);
    versions_ = statutory_figure_versions(desk.shared);
    stored_ = statutory_figures(desk.shared);
    const StatutoryFigures& stored = stored_;
    for (const Figure figure :
         {partial_percent, bill_days, late_interest, refund_interest, warranty_year, warranty_month}) {
        if (!stored[figure].isEmpty()) figures_[figure]->set_text(stored[figure]);
    }
    company_ = company_terms(desk.shared);
    figures_[closing_day]->set_integer(company_.closing_day);
    figures_[payment_day]->set_integer(company_.payment_day % 100);
    payment_month_->set_text(company_.payment_day / 100 == 2 ? "翌々" : "　翌");

    const Slip slip = run_.header.blank_slip();
    job_name_->set_text(slip.job.K_NAME1);
    site1_->set_text(slip.job.K_BASYO1);
    site2_->set_text(slip.job.K_BASYO2);
    site_manager_->set_text(slip.site_staff);
    estimator_->set_text(slip.estimating_staff);
    tax_rate_->set_text(run_.header.tax_rate().text());
    date_->set_focus();
    date_->set_texts({slip.date.year, slip.date.month.rightJustified(2, '0'), slip.date.day.rightJustified(2, '0')});
    show_trader();
    shown_ = typed_figures();
}

void StatutoryDialog::finish() {
    common::save_form_state(state_file, *this);
    store_statutory_figures(run_.desk.shared, {stored_, versions_}, shown_, typed_figures());
}

StatutoryFigures StatutoryDialog::typed_figures() const {
    StatutoryFigures figures;
    std::ranges::transform(figures_, figures.begin(), [](const ui::Edit* edit) { return edit->text(); });
    return figures;
}

void StatutoryDialog::show_trader() {
    const bool has_order = !run_.rows.is_empty();
    const Order order = has_order ? run_.current() : Order{};
    const db::Row trader = common::find_trader(run_.desk.shared, order.key.trader).value_or(db::Row{});
    const QString representative = trader["T_DAIHYOU"].text();
    const QString name = trader["T_NAME01"].text().isEmpty() ? order.trader_name : trader["T_NAME01"].text();
    const bool is_firm = trader["KU_UKEOI"].text() == "0" || !representative.isEmpty();

    number_->set_text("発注番号;" + (has_order ? QString::number(order.key.number) : ""));
    trader_code_->set_text("発注先CD:" + (has_order ? QString::number(order.key.trader) : ""));
    addressee_->set_text(has_order ? name + (is_firm ? " 御中" : " 様") : "");
    representative_->set_text(representative.isEmpty() ? "" : "代表取締役 " + representative + " 殿");
    postal_code_->set_text(trader["T_ZIP_CD"].text());
    address1_->set_text(trader["T_ADD_1"].text());
    address2_->set_text(trader["T_ADD_2"].text());
    telephone_->set_text("TEL:" + trader["T_TEL"].text());
    fax_->set_text("FAX" + trader["T_FAX"].text());

    const int bill = std::max(trader["KIN_02"].integer(), 0);
    figures_[bill_percent]->set_integer(bill);
    figures_[cash_percent]->set_integer(100 - bill);
    // The trader's shares are no change of the company's terms.
    for (const Figure share : {bill_percent, cash_percent}) shown_[share] = figures_[share]->text();
    tax_mode_->set_index(trader["KU_TAX"].integer() == tax_included ? tax_included : 0);
    show_amounts();
}

void StatutoryDialog::show_amounts() {
    const Order order = run_.rows.is_empty() ? Order{} : run_.current();
    const bool included = tax_mode_->index() == tax_included || order.tax_kind == TaxKind::included;
    const TaxSplit split = statutory_tax(order.amount, included, tax_rate_->number());
    order_amount_->set_text(yen(order.amount));
    with_tax_->set_text(yen(split.with_tax));
    without_tax_->set_text(yen(split.without_tax));
    tax_->set_text(yen(split.added));
}

void StatutoryDialog::step(int direction) {
    if (run_.rows.go_to(run_.rows.record_number() + direction)) show_trader();
}

void StatutoryDialog::find_trader() {
    if (run_.rows.is_empty()) return;
    const auto trader = run_.desk.pickers.trader().pick();
    if (!trader) return;
    if (!run_.rows.locate({{"T_CD_2", trader->T_CD}})) {
        ui::inform("指定業者が見つかりません。");
        run_.rows.first();
    }
    show_trader();
    date_->set_focus();
}

void StatutoryDialog::pick_staff(ui::Edit& name) {
    run_.desk.pickers.staff().place_at(at(85, 4));
    if (const auto staff = run_.desk.pickers.staff().pick()) name.set_text(staff->NAME);
}

void StatutoryDialog::check_figures() const {
    for (int which = 0; which < std::ssize(figures_); ++which) {
        const FigureRule& rule = figure_rules()[which];
        figures_[which]->stored_number(rule.caption, rule.range);
    }
}

QString StatutoryDialog::figure(Figure which) const {
    return figures_[which]->text();
}

StatutoryTerms StatutoryDialog::terms() const {
    // The terms are printed as they are typed, once each is the number it stands for; an empty one prints as a blank.
    // The means of payment are written from numbers.
    check_figures();
    tax_rate_->stored_number("消費税率", tax_rates);
    // As the figure was accepted: "16." is 16, as is "１６".
    const auto whole = [this](Figure which) { return static_cast<int>(std::lround(figures_[which]->number())); };
    return {.trader = {addressee_->text(),
                       representative_->text(),
                       {postal_code_->text(), address1_->text(), address2_->text()}},
            .trader_contacts = {telephone_->text(), fax_->text()},
            .tax_rate = tax_rate_->text(),
            .with_tax = with_tax_->text(),
            .without_tax = without_tax_->text(),
            .tax = tax_->text(),
            .closing_day = QString::number(company_.closing_day),
            .payment_day = payment_day_text(figure(payment_day), company_.payment_day / 100),
            .payment_means = payment_means(whole(cash_percent), whole(bill_percent), whole(bill_days)),
            .partial_percent = figure(partial_percent),
            .late_interest = figure(late_interest),
            .refund_interest = figure(refund_interest),
            .warranty_year = figure(warranty_year),
            .warranty_month = figure(warranty_month),
            .under_recycling_law = recycling_law_->index() == 0,
            .paid_in_parts = payment_->index() == 0,
            .trader_bears_transport = transport_->index() == 1,
            .trader_bears_insurance = insurance_->index() == 1};
}

void StatutoryDialog::print() {
    if (run_.rows.is_empty()) return;
    if (!date_->is_filled()) date_->set_date(sys::today());
    date_->year->set_text(common::full_year(date_->year->text()));
    date_->set_texts(text::edits_to_date(date_->texts(), sys::today()).edits);
    const QDate date = date_->stored_date("発注日付").value_or(QDate{});
    // Judged before the issue page takes the date, so that a refused print leaves that page as it was.
    const StatutoryTerms statutory = terms();
    SlipHeader& header = run_.header;
    if (date != header.order_date().date()) {
        header.order_date().set_date(date);
        header.tax_rate().set_text(tax_rate_->text());  // the amounts on this screen go by it
    }

    Order& order = run_.current();
    Slip slip = run_.slip_of(order);
    if (slip.date.year.isEmpty()) slip.date = header.order_date().texts();
    slip.site_staff = site_manager_->text();
    slip.estimating_staff = estimator_->text();
    // The trader's papers are one request: one preview, or one file.
    std::vector<report::Document> papers;
    for (const auto& [box, paper] : {std::pair{prints_order_, StatutoryPaper::order},
                                     {prints_acceptance_, StatutoryPaper::acceptance},
                                     {prints_copy_, StatutoryPaper::copy}}) {
        if (box->checked()) papers.push_back(statutory_form(slip, statutory, paper));
    }
    if (prints_breakdown_->checked() || hides_prices_->checked()) {
        papers.push_back(breakdown_sheet(slip, addressee_->text(), !hides_prices_->checked()));
    }
    if (!run_.put_out("注文書 " + order.trader_name, papers)) return;
    run_.stamp(std::array{std::pair{&order, std::move(slip)}});
    number_->set_text("発注番号;" + QString::number(order.key.number));
}

}  // namespace ordering
