#pragma once

#include "salesassist/rules/funding/taxes.h"
#include "salesassist/screens/funding/plan_page.h"

namespace salesassist::funding {

/// 税金概算: the taxes that follow the purchase, with every rate and threshold open to change.
class TaxesPage : public PlanPage {
public:
    TaxesPage(Plan& plan, Calculator& calculator, CustomerKeys& keys);

    /// Whether a rate, threshold or fraction has been typed since the company's defaults were last called up or
    /// registered: only 初期登録 stores them, not a customer's registration.
    bool has_typed_parameters() const { return has_typed_parameters_; }
    void forget_typed_parameters() { has_typed_parameters_ = false; }

private:
    ui::layout::Item head();
    ui::layout::Item assessments();
    ui::layout::Item acquisition_taxes();
    ui::layout::Item yearly_taxes(const YearlyTax& fields);
    ui::layout::Item loan_relief();
    ui::Edit* land_price();
    ui::Edit* assessed_land_value();

    ui::layout::Table::Line line(const QString& text, const QStringList& parameters, const QString& result = {});
    ui::layout::Item tax(const QString& name, const QString& rate, std::vector<ui::layout::Table::Line> lines);
    ui::Edit* parameter(const QString& name);

    ui::Edit* balance_ = as_result(edit("kin_zei17"));
    bool has_typed_parameters_ = false;
};

}  // namespace salesassist::funding
