#pragma once

#include "estimating/rules/cover.h"
#include "estimating/screens/desk.h"
#include "platform/system/mute.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"

namespace estimating {

/// The figures of the cover. The user gives the discount, or the total that it is to lead to, and the tax.
class CoverAmounts : public ui::Panel {
public:
    explicit CoverAmounts(Desk& desk);

    /// As the figures are computed: what is no number counts as 0.
    CoverTerms terms() const;
    /// As they are to be stored: a discount or a rate that is no number is refused at its field.
    CoverTerms stored_terms();
    /// The non-taxable part is read from the lines.
    void show_terms(const CoverTerms& terms);
    /// Takes the amount and the cost from the summary lines.
    void sum_lines();
    void show_rate_in_force();

    /// Enter in the discount.
    Event<> on_discount_entered;
    ui::Edit* const discount;
    ui::Edit* const total;

private:
    void watch_fields();
    void read_non_taxable();
    void choose_tax_mode();
    void compute();
    /// The discount that leads to the typed total; a total that no discount within the estimate leads to is refused.
    void take_total();

    Desk& desk_;
    ui::Edit* amount_;
    ui::Edit* net_;
    ui::Edit* taxable_;
    ui::Edit* tax_;
    ui::ComboBox* tax_mode_box_;
    ui::Edit* tax_rate_;
    ui::Edit* cost_;
    ui::Edit* profit_;
    ui::Edit* margin_;
    TaxMode tax_mode_ = TaxMode::cut;
    double non_taxable_ = 0;
    bool total_typed_ = false;
    Mute filling_;
};

}  // namespace estimating
