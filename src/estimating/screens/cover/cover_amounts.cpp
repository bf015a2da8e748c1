#include "estimating/screens/cover/cover_amounts.h"

#include <algorithm>

#include "common/screens/pickers/tax_rate_dialog.h"
#include "estimating/screens/cover/cover_edit.h"
#include "estimating/store/work_estimate.h"
#include "platform/text/number.h"
#include "platform/text/stored_text.h"
#include "platform/ui/errors.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"

namespace estimating {
namespace {

constexpr TaxMode tax_modes[] = {TaxMode::cut, TaxMode::raise, TaxMode::half, TaxMode::included};
constexpr int field_width = 150;
const QString whole_yen = "#,###";
const QString percent = "#,##0.00";

ui::Edit* computed(const QString& name) {
    return cover_edit(name, {.width = field_width, .align = ui::Align::right, .read_only = true});
}

ui::Edit* typed(const QString& name, const QString& hint) {
    return cover_edit(
        name, {.width = field_width, .align = ui::Align::right, .input = ui::InputMode::disabled, .hint = hint});
}

}  // namespace

CoverAmounts::CoverAmounts(Desk& desk)
    : Panel{"Amounts"},
      discount{typed("E_KIN_02", "値引き金額は、－（マイナス）を付けないで入力します。")},
      total{typed("E_KIN_04",
                  "合計金額を入力しEnterキーを押すと値引き金額を逆算で計算します。端数の丸めは税計算で切り捨て･切り上げ"
                  "･四捨五入の切り替えで調整します。")},
      desk_{desk},
      amount_{computed("E_KIN_01")},
      net_{computed("E_KIN_00")},
      taxable_{computed("E_KAZEI_KIN")},
      tax_{computed("E_KIN_03")},
      tax_mode_box_{new ui::ComboBox{"ComboBox3",
                                     {.width = field_width,
                                      .items = {"切り捨て", "切り上げ", "四捨五入", "単価内税"},
                                      .text = "切り捨て",
                                      .tab_stop = false,
                                      .hint = "消費税額を切り捨て･切り上げ･四捨五入の切り替えで調整します。"}}},
      tax_rate_{typed("E_ZEI_RITU", {})},
      cost_{computed("E_KIN_05")},
      profit_{computed("E_ARARI")},
      margin_{computed("E_RIEKIRITU")} {
    using namespace ui::layout;
    auto* tax_label = new ui::Label{"Label1", "税 計 算"};
    auto* cost_label = new ui::Label{"Label_13", "実行予算"};
    auto* profit_label = new ui::Label{"Label_14", "粗 利 益"};
    auto* margin_label = new ui::Label{"Label_15", "利 益 率"};
    auto* margin_sign = new ui::Label{"Label_16", "％"};
    Row{Table{
            {"見積金額", amount_, Space{40}, tax_label, tax_mode_box_},
            {"値引金額", discount, none, "消費税率", tax_rate_, "％"},
            {"改 め 計", net_},
            {"課税対象", taxable_, none, cost_label, cost_},
            {"消費税額", tax_, none, profit_label, profit_},
            {"合計金額", total, none, margin_label, margin_, margin_sign},
        },
        stretch}
        .fill(this, 0);

    ui::set_text_color(discount, ui::colors::red);
    tax_rate_->set_tab_stop(false);
    tax_rate_->setStatusTip("消費税率を入力します。");
    tax_label->on_double_click += [this] { desk_.pickers.tax_rates().run(); };
    const std::vector<QWidget*> cost_fields{cost_label,   cost_,   profit_label, profit_,
                                            margin_label, margin_, margin_sign};
    desk.views.on_change += [this, cost_fields] {
        for (QWidget* field : cost_fields) field->setVisible(desk_.views.shows_costs());
    };
    watch_fields();
}

void CoverAmounts::watch_fields() {
    tax_mode_box_->on_change += [this] { choose_tax_mode(); };
    tax_rate_->on_change += [this] { compute(); };
    tax_rate_->on_enter += [this] { tax_rate_->reformat("#,###.##"); };
    tax_rate_->on_exit += [this] { tax_rate_->reformat(percent); };

    discount->on_exit += [this] { compute(); };
    discount->on_return += [this] {
        compute();
        on_discount_entered();
    };
    total->on_enter += [this] { total_typed_ = false; };
    total->on_change += [this] {
        if (!total->has_focus() || filling_) return;
        total_typed_ = true;
        total->set_number(total->number(), whole_yen);
    };
    // A total typed and left by any way is taken as Enter takes it, so that what it shows is what is stored.
    // The focus may be moved by the program as well as by the user: the refusal is shown here.
    total->on_exit += [this] {
        if (!total_typed_) return;
        ui::guarded([this] {
            take_total();
            compute();
        });
    };
    total->on_return += [this] {
        take_total();
        focus_next();
        compute();
    };
}

CoverTerms CoverAmounts::terms() const {
    return {amount_->number(), discount->number(), cost_->number(), tax_rate_->number(), tax_mode_, non_taxable_};
}

CoverTerms CoverAmounts::stored_terms() {
    CoverTerms stored = terms();
    // The discount is typed without its minus; a surcharge is no discount, and a negative rate no tax.
    stored.discount = discount->stored_number("値引金額", {.min = 0}).value_or(0);
    // More than the estimate leaves a total below nothing, which no customer is to be sent. Lines that take work back
    // may leave the estimate itself below 0: no discount is blamed that was not typed.
    if (stored.discount > 0 && stored.discount > stored.amount) {
        throw text::Refusal{Failure{"「値引金額」には見積金額より大きい金額は入力できません。"},
                            discount->objectName()};
    }
    stored.tax_rate = tax_rate_->stored_number("消費税率", {.min = 0, .max = 100}).value_or(0);
    // Any other text leaves the mode as it was, which is not what the box shows.
    if (tax_mode_box_->index() < 0) {
        throw text::Refusal{Failure{"「税計算」は、切り捨て・切り上げ・四捨五入・単価内税から選んでください。"},
                            tax_mode_box_->objectName()};
    }
    return stored;
}

void CoverAmounts::show_terms(const CoverTerms& terms) {
    {
        const auto quiet = filling_.hold();
        amount_->set_number(terms.amount, whole_yen);
        discount->set_number(terms.discount, whole_yen);
        cost_->set_number(terms.cost, whole_yen);
        tax_rate_->set_number(terms.tax_rate, percent);
        if (const auto mode = std::ranges::find(tax_modes, terms.tax_mode); mode != std::end(tax_modes)) {
            tax_mode_box_->set_index(static_cast<int>(mode - tax_modes));
            tax_mode_ = *mode;
        }
    }
    read_non_taxable();
    compute();
}

void CoverAmounts::show_rate_in_force() {
    tax_rate_->set_text(text::general(desk_.tax_rate));
}

void CoverAmounts::sum_lines() {
    // A registration from the total itself, before it is left, takes the total as it is shown.
    if (total_typed_) take_total();
    const Amounts sums = estimate_total(desk_.local);
    amount_->set_number(sums.estimate, whole_yen);
    cost_->set_number(sums.cost, whole_yen);
    read_non_taxable();
    compute();
}

void CoverAmounts::read_non_taxable() {
    non_taxable_ = desk_.edition.all_taxable ? 0 : non_taxable_total(desk_.local);
}

void CoverAmounts::choose_tax_mode() {
    if (tax_mode_box_->index() >= 0) tax_mode_ = tax_modes[tax_mode_box_->index()];
    show_rate_in_force();
    compute();
}

void CoverAmounts::compute() {
    if (filling_) return;
    const auto quiet = filling_.hold();
    if (tax_mode_ == TaxMode::included) tax_rate_->set_text("0");
    const CoverFigures figures = cover_figures(terms());
    net_->set_number(figures.net, whole_yen);
    taxable_->set_number(figures.taxable, whole_yen);
    tax_->set_number(figures.tax, whole_yen);
    total->set_number(figures.total, whole_yen);
    profit_->set_number(figures.profit, whole_yen);
    figures.margin ? margin_->set_number(*figures.margin, percent) : margin_->clear();
}

void CoverAmounts::take_total() {
    total_typed_ = false;
    const CoverTerms now = terms();
    const double wanted = total->number();
    const auto refuse = [&](const QString& message) {
        compute();  // the total of the discount that stays
        throw text::Refusal{Failure{message}, total->objectName()};
    };
    if (now.amount <= 0) {
        if (wanted != cover_figures(now).total) {
            refuse("見積金額がないため、「合計金額」から値引金額を逆算できません。");
        }
        return;
    }
    // A discount leads down from the estimate's own total; a higher one would be a discount below nothing.
    CoverTerms undiscounted = now;
    undiscounted.discount = 0;
    const double highest = cover_figures(undiscounted).total;
    if (wanted > highest) {
        refuse("「合計金額」には" + text::format_number(highest, whole_yen) + "以下の金額を入力してください。");
    }
    discount->set_number(std::clamp(discount_for_total(now, wanted), 0.0, now.amount), whole_yen);
}

}  // namespace estimating
