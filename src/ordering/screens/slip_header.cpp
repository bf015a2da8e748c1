#include "ordering/screens/slip_header.h"

#include "common/rules/date_entry.h"
#include "common/screens/pickers/office_master.h"
#include "common/screens/pickers/staff_picker.h"
#include "common/store/tax_rates.h"
#include "ordering/screens/planned_date.h"
#include "ordering/store/job_orders.h"
#include "ordering/store/slips/slip_texts.h"
#include "platform/system/clock.h"
#include "platform/system/settings.h"
#include "platform/text/number.h"
#include "platform/text/stored_text.h"
#include "platform/ui/colors.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

using namespace ui::layout;

constexpr double rate_without_table = 8;
constexpr double rate_without_date = 10;

common::DateField* plain_date(const QString& number, bool up_to_next_year = false) {
    return new common::DateField{number,
                                 {.limits = common::DateLimits::none,
                                  .up_to_next_year = up_to_next_year,
                                  .end_key = common::EndKey::moves_caret,
                                  .calendar = false}};
}

}  // namespace

SlipHeader::SlipHeader(Desk& desk)
    : Panel{"SlipHeader"},
      desk_{desk},
      order_date_{plain_date("05", true)},
      sill_date_{plain_date("03")},
      framing_date_{plain_date("02")} {
    lay_out();
    connect_fields();

    desk_.on_start += [this] { start(); };
}

void SlipHeader::reset() {
    const SlipOptions options = load_slip_options(desk_.shared);
    show_terms(options);
    show_choices(options);
    rate_is_due_ = true;
}

void SlipHeader::finish() {
    leave_branch_office();
    save_slip_options(desk_.shared, called_up_,
                      {payment_terms_->text(), note_->text(), format_->index(), totalling_->index()});
}

ui::Edit* SlipHeader::line(const QString& name, int max_length) {
    return new ui::Edit{name, {.max_length = max_length, .input = ui::InputMode::hiragana, .tab_stop = false}};
}

void SlipHeader::lay_out() {
    auto* office_label = new ui::Label{"Label43", "支店CD", ui::colors::green};
    office_label->on_double_click += [this] {
        office_code_->set_focus();
        desk_.pickers.office_master().run();
    };
    Row{
        Table{
            {"発注日付", order_date_},
            {"消費税率", Row{tax_rate_, "％", stretch}},
            {"工事担当", site_manager_},
            {"積算担当", estimator_},
            {"土台敷", sill_date_},
            {"上棟日", framing_date_},
        }
            .spacing(4),
        Grow{Table{
            {"社名", Grow{issuer_}, office_label, office_code_},
            {"代表者名", Span{3, representative_}},
            {"住所１", Span{3, address1_}},
            {"住所２", Span{3, address2_}},
            {"連絡先", Span{3, contact_}},
            {"条件", Span{3, Row{Grow{payment_terms_, 2}, Grow{note_, 5}}}},
        }
                 .spacing(4)},
        Table{
            {"発注書式", format_, "集計方法", totalling_},
            {Span{2, by_work_type_}, Span{2, completion_report_}},
            {Span{4, tax_included_}},
            {Span{4, same_day_only_}},
            {Span{4, reissue_}},
            {Span{4, trial_}},
        }
            .spacing(4),
    }
        .spacing(18)
        .fill(this, 0);
}

void SlipHeader::connect_fields() {
    order_date_->on_change += [this] { follow_order_date(); };
    office_code_->on_change += [this] { follow_office_code(); };
    pick_planned_date(*sill_date_, desk_, PlannedDate::sill);
    pick_planned_date(*framing_date_, desk_, PlannedDate::framing);
    site_manager_->on_double_click += [this] { pick_staff(*site_manager_, JobStaff::site_manager); };
    estimator_->on_double_click += [this] { pick_staff(*estimator_, JobStaff::estimator); };
    estimator_->on_change += [this] { desk_.job.TANTOU_NAME02 = estimator_->text(); };

    // Enter passes over the lines, which seldom change, until one of them is clicked.
    const std::array lines{issuer_, representative_, address1_, address2_, contact_, payment_terms_, note_};
    const auto stop_at_lines = [lines](bool stop) {
        for (ui::Edit* each : lines) each->set_tab_stop(stop);
    };
    for (ui::Edit* each : lines) each->on_enter += [stop_at_lines] { stop_at_lines(true); };
    order_date_->on_enter += [stop_at_lines] { stop_at_lines(false); };
}

void SlipHeader::start() {
    for (ui::CheckBox* box : {same_day_only_, reissue_, trial_}) box->set_checked(false);
    by_work_type_->set_checked(orders_by_work_type(desk_.shared));
    desk_.by_branch_office = false;
    const SlipOptions options = load_slip_options(desk_.shared);
    show_terms(options);
    show_choices(options);

    order_date_->set_date(sys::today());
    const db::Rows rates = common::tax_rates(desk_.shared);
    tax_rate_->set_text(text::general(rates.empty() ? rate_without_table : common::largest_tax_rate(desk_.shared)));
}

QDate SlipHeader::checked_order_date() {
    if (!order_date_->is_filled()) order_date_->set_date(sys::today());
    // A function key does not leave the edit, so the year may still be as it was typed.
    order_date_->year->set_text(common::full_year(order_date_->year->text()));
    order_date_->set_texts(text::edits_to_date(order_date_->texts(), sys::today()).edits);
    // A year of letters, or three numbers that are no date, are refused by the field's caption.
    return order_date_->stored_date("発注日付").value_or(QDate{});
}

double SlipHeader::checked_tax_rate() const {
    return tax_rate_->stored_number("消費税率", tax_rates).value_or(0);
}

void SlipHeader::check_planned_dates() const {
    for (const auto& [field, caption] : {std::pair{sill_date_, "土台敷"}, {framing_date_, "上棟日"}}) {
        if (field->is_filled()) field->stored_date(caption);
    }
    // The frame stands on the sill.
    const QDate sill = sill_date_->date();
    const QDate framing = framing_date_->date();
    if (sill.isValid() && framing.isValid() && framing < sill) {
        throw text::Refusal{
            Failure{"「上棟日」が「土台敷」より前になっています。\n上棟日には土台敷と同じか、それより後の"
                    "日付を入力してください。"},
            framing_date_->year->objectName()};
    }
}

Slip SlipHeader::blank_slip() const {
    // A planned date is printed as the date it is, in half-width digits.
    const auto planned = [](const common::DateField& field) {
        const QDate date = field.date();
        return date.isValid() ? text::date_to_edits(date) : field.texts();
    };
    return {.date = order_date_->texts(),
            .provisional = trial_->checked(),
            .prices_include_tax = tax_included_->checked(),
            .tax_rate = checked_tax_rate(),
            .company = shown_letterhead(),
            .payment_terms = payment_terms_->text(),
            .notice = note_->text(),
            .approvals = approval_captions(desk_.shared),
            .own_terms = own_text(terms_file),
            .job = desk_.job,
            .hides_personal_data = desk_.hides_personal_data,
            .site_staff = site_manager_->text(),
            .estimating_staff = estimator_->text(),
            .sill_date = planned(*sill_date_),
            .framing_date = planned(*framing_date_)};
}

void SlipHeader::refresh() {
    const QString company = sys::setting("per_work_type_company");
    if (!company.isEmpty() && issuer_->text() == company) by_work_type_->set_checked(true);
    if (!order_date_->is_filled()) order_date_->set_date(sys::today());
    if (!show_office()) show_company();
    show_choices(load_slip_options(desk_.shared));
    order_date_->set_focus();
}

void SlipHeader::show_job(Desk::CallUp way) {
    const common::Job& job = desk_.job;
    framing_date_->set_date(planned_date(job, PlannedDate::framing));
    sill_date_->set_date(planned_date(job, PlannedDate::sill));
    site_manager_->set_text(job.TANTOU_NAME03);
    estimator_->set_text(job.TANTOU_NAME02);
    if (way != Desk::CallUp::by_search) return;

    // The office's lines stand as the switch leaves them; the page reads its whole letterhead when it shows.
    office_code_->set_text(job.KUBUN_11);
    leave_branch_office();
    if (!office_code_->is_empty()) enter_branch_office();
}

// Only another month looks the rate up again, so that a rate which was typed outlasts a change of the day.
void SlipHeader::follow_order_date() {
    const QString month = order_date_->month->text();
    const QDate date = order_date_->date();
    const bool month_changed = std::exchange(month_of_rate_, month) != month;
    if (!month_changed && !(rate_is_due_ && date.isValid())) return;

    const auto rate = date.isValid() ? common::tax_rate_on(desk_.shared, date) : std::nullopt;
    tax_rate_->set_text(text::general(rate.value_or(rate_without_date)));
    rate_is_due_ = !date.isValid();
}

// An office that has no row is headed by the company, with the contact line and the choices as they were.
void SlipHeader::follow_office_code() {
    const SlipOptions options = load_slip_options(desk_.shared);
    if (office_code_->integer() < 1) {
        show_company();
        show_choices(options);
    } else if (!show_office()) {
        show_company(false);
    }
    show_terms(options);
}

// The branch's own lines of the settings come first, then those of the office, so that the work-type picker goes by
// the branch's representative line. A company without offices becomes office 1 either way.
void SlipHeader::enter_branch_office() {
    if (std::exchange(desk_.by_branch_office, true)) return;
    show_lines(branch_letterhead(desk_.shared));
    desk_.pickers.settings.company_name = representative_->text();
    if (!office_code_->is_empty()) show_lines(office_lines(desk_.shared, office_code_->integer()));
    ensure_first_office(desk_.shared, shown_letterhead());
}

void SlipHeader::leave_branch_office() {
    if (!std::exchange(desk_.by_branch_office, false)) return;
    show_company();
    show_choices(load_slip_options(desk_.shared));
    ensure_first_office(desk_.shared, shown_letterhead());
}

/// Whether the code is of an office that has a row, whose letterhead is now shown. Any code of 1 or more heads the
/// slips by a branch office.
bool SlipHeader::show_office() {
    const int code = office_code_->integer();
    if (code < 1) return false;
    enter_branch_office();
    const auto office = office_letterhead(desk_.shared, code);
    if (office) show_letterhead(*office);
    return office.has_value();
}

void SlipHeader::show_company(bool with_contact) {
    const Letterhead company = company_letterhead(desk_.shared);
    show_lines(company);
    desk_.pickers.settings.company_name = representative_->text();
    if (with_contact) contact_->set_text(company.contact);
}

void SlipHeader::show_letterhead(const Letterhead& letterhead) {
    show_lines(letterhead);
    contact_->set_text(letterhead.contact);
}

void SlipHeader::show_lines(const Letterhead& letterhead) {
    issuer_->set_text(letterhead.name);
    representative_->set_text(letterhead.representative);
    address1_->set_text(letterhead.address1);
    address2_->set_text(letterhead.address2);
}

Letterhead SlipHeader::shown_letterhead() const {
    return {issuer_->text(), representative_->text(), address1_->text(), address2_->text(), contact_->text()};
}

// What the boxes show of the options is what closing compares, to save only what the user has changed.
void SlipHeader::show_choices(const SlipOptions& options) {
    for (const auto& [box, index] : {std::pair{format_, options.format}, {totalling_, options.totalling}}) {
        box->set_index(index >= 0 && index < box->count() ? index : 0);
    }
    called_up_.format = format_->index();
    called_up_.totalling = totalling_->index();
    std::copy(options.versions.begin() + 2, options.versions.end(), called_up_.versions.begin() + 2);
}

void SlipHeader::show_terms(const SlipOptions& options) {
    payment_terms_->set_text(options.payment_terms);
    note_->set_text(options.note);
    called_up_.payment_terms = payment_terms_->text();
    called_up_.note = note_->text();
    std::copy(options.versions.begin(), options.versions.begin() + 2, called_up_.versions.begin());
}

void SlipHeader::pick_staff(ui::Edit& name, JobStaff role) {
    desk_.pickers.staff().place_at(desk_.window.at(85, 4));
    const auto staff = desk_.pickers.staff().pick();
    if (!staff) return;
    name.set_text(staff->NAME);
    if (desk_.has_job()) set_job_staff(desk_.shared, desk_.job.K_NO, role, staff->CD, staff->NAME);
}

}  // namespace ordering
