#pragma once

#include <array>

#include "common/screens/date_field.h"
#include "ordering/reports/slips/statutory_form.h"
#include "ordering/screens/slips/slip_run.h"
#include "ordering/store/slips/slip_texts.h"
#include "platform/ui/dialog.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"

namespace ordering {

/// 法令発注書設定: sets the contract terms of the statutory order form, and prints it trader by trader.
class StatutoryDialog : public ui::Dialog {
public:
    explicit StatutoryDialog(SlipRun& run);

private:
    /// In the order in which the company's settings keep them.
    enum Figure {
        partial_percent,
        cash_percent,
        bill_percent,
        bill_days,
        late_interest,
        refund_interest,
        warranty_year,
        warranty_month,
        closing_day,
        payment_day
    };

    /// What a figure's field is called in a refusal, with the words that stand beside it, and what it admits.
    struct FigureRule {
        QString caption;
        text::NumberRange range;
    };
    static const std::array<FigureRule, 10>& figure_rules();

    static ui::Edit* amount(const QString& name);
    static std::array<ui::Edit*, 10> make_figures();
    void lay_out();
    ui::layout::Item terms_part();
    void connect_fields();
    void connect_date();

    void start();
    void finish();
    void show_trader();
    void show_amounts();
    void step(int direction);
    void find_trader();
    void pick_staff(ui::Edit& name);
    /// Refuses a figure that is not what it stands for, at its field.
    void check_figures() const;
    QString figure(Figure which) const;
    StatutoryFigures typed_figures() const;
    StatutoryTerms terms() const;
    void print();

    SlipRun& run_;
    Mute loading_;
    CompanyTerms company_;
    /// The company's figures and their rows' versions as they were read, and the figures as the dialog filled them in.
    StatutoryFigures stored_;
    FigureVersions versions_;
    StatutoryFigures shown_;

    common::DateField* date_ = new common::DateField{"01",
                                                     {.limits = common::DateLimits::none,
                                                      .end_key = common::EndKey::moves_caret,
                                                      .calendar = false,
                                                      .tab_stop = false}};
    ui::Label* number_ = new ui::Label{"Label9"};
    ui::Label* trader_code_ = new ui::Label{"Label4"};
    ui::Label* addressee_ = new ui::Label{"Label10"};
    ui::Label* representative_ = new ui::Label{"Label17"};
    ui::Label* postal_code_ = new ui::Label{"Label11"};
    ui::Label* address1_ = new ui::Label{"Label12"};
    ui::Label* address2_ = new ui::Label{"Label13"};
    ui::Label* telephone_ = new ui::Label{"Label14"};
    ui::Label* fax_ = new ui::Label{"Label15"};

    ui::Edit* job_name_ = new ui::Edit{"E_KOUJI_NAME", {.read_only = true}};
    ui::Edit* site1_ = new ui::Edit{"E_KOUJI_ADD1", {.read_only = true}};
    ui::Edit* site2_ = new ui::Edit{"E_KOUJI_ADD2", {.read_only = true}};
    ui::Edit* site_manager_ = new ui::Edit{"Edit49", {.read_only = true}};
    ui::Edit* estimator_ = new ui::Edit{"Edit50", {.read_only = true}};
    ui::RadioGroup* recycling_law_ =
        new ui::RadioGroup{"RadioGroup5", "建設リサイクル法の該当の有無", {"該当する", "該当しない"}, {.index = 1}};

    std::array<ui::Edit*, 10> figures_ = make_figures();
    ui::Label* payment_month_ = new ui::Label{"Label3", "　翌"};
    ui::RadioGroup* transport_ = new ui::RadioGroup{"RadioGroup1", "運送", {"注文者負担", "受注者負担"}, {.index = 1}};
    ui::RadioGroup* insurance_ =
        new ui::RadioGroup{"RadioGroup2", "労災保険", {"注文者負担", "受注者負担"}, {.index = 1}};
    ui::RadioGroup* payment_ = new ui::RadioGroup{"RadioGroup3", "支払", {"部分払", "完成払"}, {.index = 1}};
    ui::RadioGroup* tax_mode_ = new ui::RadioGroup{"RadioGroup4", "消費税", {"外税", "内税"}};
    ui::Edit* tax_rate_ =
        new ui::Edit{"E_TAX_RATE", {.width = 48, .align = ui::Align::right, .input = ui::InputMode::closed}};
    ui::Edit* order_amount_ = amount("KIN_04");
    ui::Edit* with_tax_ = amount("KIN_01");
    ui::Edit* without_tax_ = amount("KIN_02");
    ui::Edit* tax_ = amount("KIN_TAX");

    ui::CheckBox* prints_order_ = new ui::CheckBox{"CheckBox1", "発注書", true};
    ui::CheckBox* prints_copy_ = new ui::CheckBox{"CheckBox3", "発注控", true};
    ui::CheckBox* prints_acceptance_ = new ui::CheckBox{"CheckBox2", "請　書", true};
    ui::CheckBox* prints_breakdown_ = new ui::CheckBox{"CheckBox4", "内訳書", true};
    ui::CheckBox* hides_prices_ = new ui::CheckBox{"CheckBox5", "内訳書単価非表示"};
};

}  // namespace ordering
