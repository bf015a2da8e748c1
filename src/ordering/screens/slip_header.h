#pragma once

#include <array>

#include "common/screens/date_field.h"
#include "ordering/reports/slips/slip.h"
#include "ordering/screens/desk.h"
#include "ordering/store/job_orders.h"
#include "ordering/store/slip_settings.h"
#include "platform/ui/buttons.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"

namespace ordering {

/// A consumption-tax rate, in percent, that a slip may print.
inline constexpr text::NumberRange tax_rates{0, 100};

/// In the order of the items of "発注書式".
enum class SlipFormat {
    statutory,
    confirmation,
    acceptance_and_invoice,
    acceptance,
    portrait,
    landscape,
    settlement,
    continuous
};

/// What every slip of the job says besides its order: issuer, date, tax rate and terms; and how slips are issued.
class SlipHeader : public ui::Panel {
public:
    explicit SlipHeader(Desk& desk);

    /// As its page is shown: the stored letterhead and choices come back, and a missing date becomes today.
    void refresh();
    /// `job` and its orders are loaded, or a number that no job has was entered.
    void show_job(Desk::CallUp way);
    /// The job is put away, and every edit of the window has been emptied: the company's choices come back.
    void reset();
    /// Before the form state is saved: the choices are stored.
    void finish();

    SlipFormat format() const { return static_cast<SlipFormat>(format_->index()); }
    Totalling totalling() const { return static_cast<Totalling>(totalling_->index()); }
    void set_totalling(Totalling totalling) { totalling_->set_index(static_cast<int>(totalling)); }
    bool reissues() const { return reissue_->checked(); }
    bool orders_per_work_type() const { return by_work_type_->checked(); }
    bool takes_same_day_only() const { return same_day_only_->checked(); }
    ui::CheckBox& completion_report() { return *completion_report_; }
    ui::Edit& tax_rate() { return *tax_rate_; }
    common::DateField& order_date() { return *order_date_; }

    /// Today takes the place of an incomplete one. Invalid, after a message, when the edits hold no date.
    QDate checked_order_date();
    /// The rate that the slips' taxes go by: one that is no number, or is no rate, is refused at its field.
    double checked_tax_rate() const;
    /// 土台敷 and 上棟日, which the slips print: three numbers that are no date are refused at their field. One filled
    /// in part prints as a blank date.
    void check_planned_dates() const;
    /// A slip that lacks only its order.
    Slip blank_slip() const;

private:
    static ui::Edit* line(const QString& name, int max_length = 50);

    void lay_out();
    void connect_fields();
    void start();
    void follow_order_date();
    void follow_office_code();
    void enter_branch_office();
    void leave_branch_office();
    bool show_office();
    void show_company(bool with_contact = true);
    void show_letterhead(const Letterhead& letterhead);
    void show_lines(const Letterhead& letterhead);
    Letterhead shown_letterhead() const;
    void show_choices(const SlipOptions& options);
    void show_terms(const SlipOptions& options);
    void pick_staff(ui::Edit& name, JobStaff role);

    Desk& desk_;
    common::DateField* order_date_;
    common::DateField* sill_date_;
    common::DateField* framing_date_;
    QString month_of_rate_;
    bool rate_is_due_ = false;
    /// The options as the boxes showed them when they were last read from the company's settings.
    SlipOptions called_up_;
    ui::Edit* tax_rate_ = new ui::Edit{"E_TAX_RATE", {.width = 48, .align = ui::Align::right}};
    ui::Edit* site_manager_ = new ui::Edit{"Edit49", {.input = ui::InputMode::hiragana}};
    ui::Edit* estimator_ = new ui::Edit{"Edit50", {.input = ui::InputMode::hiragana}};
    ui::Edit* office_code_ = new ui::Edit{"E_CD_SITEN", {.width = 48, .align = ui::Align::right, .tab_stop = false}};

    ui::Edit* issuer_ = line("Edit35", 40);
    ui::Edit* representative_ = line("Edit36");
    ui::Edit* address1_ = line("Edit37");
    ui::Edit* address2_ = line("Edit38");
    ui::Edit* contact_ = line("Edit46");
    ui::Edit* payment_terms_ = line("Edit47");
    ui::Edit* note_ = line("Edit48");

    ui::ComboBox* format_ =
        new ui::ComboBox{"ComboBox1",
                         {.items = {"日本法令書式", "内容確認書", "請書･請求", "注文請書", "発･請書･請求(縦)",
                                    "発･請書･請求(横)", "現金清算書", "連続帳票OP"},
                          .list_only = true}};
    ui::ComboBox* totalling_ = new ui::ComboBox{"ComboBox2", {.items = {"明細集計", "工種集計"}, .list_only = true}};
    ui::CheckBox* by_work_type_ = new ui::CheckBox{"CheckBox5", "工種別に発注する。", true};
    ui::CheckBox* tax_included_ = new ui::CheckBox{"CheckBox1", "発注単価を税込みとする。"};
    ui::CheckBox* trial_ = new ui::CheckBox{"CheckBox2", "仮印刷（発注日付をセットしない）"};
    ui::CheckBox* same_day_only_ = new ui::CheckBox{"CheckBox8", "当日分のみ取り込み"};
    ui::CheckBox* reissue_ = new ui::CheckBox{"CheckBox9", "発注済再発行"};
    ui::CheckBox* completion_report_ = new ui::CheckBox{"CheckBox13", "完了報告書", true};
};

}  // namespace ordering
