#include "salesassist/rules/funding/calculator.h"

#include <QHash>
#include <algorithm>
#include <utility>

#include "platform/text/failure.h"
#include "salesassist/rules/funding/annuity.h"
#include "salesassist/rules/funding/insurance.h"
#include "salesassist/rules/funding/loans.h"
#include "salesassist/rules/funding/schedule.h"
#include "salesassist/rules/funding/taxes.h"

namespace salesassist::funding {

void Calculator::recalculate(EmptyTaxRate empty_rate) {
    static const QHash<QString, text::Rounding> roundings{
        {"切り捨て", text::Rounding::cut}, {"切り上げ", text::Rounding::raise}, {"四捨五入", text::Rounding::half}};

    if (empty_rate == EmptyTaxRate::filled && plan_.is_empty("E_TAX_RATE")) {
        std::optional<double> rate;
        look_up("E_TAX_RATE", [&] { return (rate = tariffs_.consumption_tax_rate()).value_or(0); });
        if (rate) plan_.set_number("E_TAX_RATE", *rate, {});
    }
    tax_rounding_ = roundings.value(plan_.text("ComboBox17"), tax_rounding_);
    calculate_price(plan_, tax_rounding_);

    // The first round ends by rounding the rates as they are shown, and the second calculates with those.
    calculate_costs_quietly();
    calculate_costs_quietly();
    plan_.set_number("kin_siharai01", plan_.number("E_KIN_03") + plan_.number("E_KIN_04"));
    schedule_payments(plan_);
    report_failures();
}

void Calculator::calculate_loans() {
    calculate_loan_table(plan_);
    calculate_costs();
}

void Calculator::calculate_costs() {
    calculate_costs_quietly();
    report_failures();
}

void Calculator::calculate_taxes() {
    calculate_tax_table(plan_);
}

void Calculator::calculate_payments() {
    schedule_payments(plan_);
}

void Calculator::prepare_loans() {
    settle_loans();
    const auto write_rates = [this] {
        for (const QString& rate : interest_fields()) {
            plan_.set_number(rate, text::round_value(plan_.number(rate), text::Rounding::cut, -1000), "#,###,##0.000");
        }
    };
    write_rates();
    if (plan_.number("E_KIN_SOUKEI_2") == 0 || plan_.number("kin_kariire_kei") != 0) return;
    propose_first_loan();
    // The proposal works out the costs, which show a rate of 0 as nothing; the tab shows every rate as it comes.
    write_rates();
}

void Calculator::calculate_costs_quietly() {
    calculate_cost_items(plan_);
    const double works = plan_.number("E_KIN_KENSETU");
    const auto stamp_duty = [&] { return contract_stamp_duty(tariffs_.stamp_brackets(), works); };
    plan_.set_number("kin_hiyou_13", works == 0 ? 0 : look_up("kin_hiyou_13", stamp_duty));
    calculate_premiums();
    total_costs(plan_);
}

void Calculator::calculate_premiums() {
    const Cover fire{plan_.text("ComboBox1"), plan_.text("ComboBox2"), plan_.integer("ComboBox3"),
                     plan_.number("E_KIN_05")};
    const Cover earthquake{fire.prefecture, fire.structure, plan_.integer("ComboBox5"), fire.amount / 2};
    const QString discount = plan_.text("ComboBox4");

    const auto for_fire = [&] { return fire_premium(tariffs_.insurance_rates(), fire); };
    const auto for_earthquake = [&] { return earthquake_premium(tariffs_.insurance_rates(), earthquake, discount); };
    plan_.set_number("kin_hiyou_01_04", look_up("kin_hiyou_01_04", for_fire));
    plan_.set_number("kin_hiyou_01_05",
                     discount == no_earthquake_cover ? 0 : look_up("kin_hiyou_01_05", for_earthquake));
}

/// Twice, so that the payments are those of the rates as the first round has rounded them.
void Calculator::settle_loans() {
    calculate_loans();
    calculate_loans();
}

/// Borrowing has costs of its own, so the loan is raised step by step until it nearly covers them too.
void Calculator::propose_first_loan() {
    constexpr double step = 10;
    constexpr int most_steps = 5;
    const auto gap = [this] {
        return plan_.number("E_kin_hituyou_sikin") - plan_.number("kin_temoti") - plan_.number("kin_kariire_kei");
    };
    const auto loan = [this] { return plan_.number("kin_kariire01"); };
    const auto borrow = [this](double amount) {
        plan_.set_number("kin_kariire01", amount, "#");
        settle_loans();
    };

    borrow(cut_to_whole(gap() / man));
    for (int steps = 0; steps < most_steps && gap() > step * man; ++steps)
        borrow(cut_to_whole(loan() / step) * step + step);
    borrow(std::max(0.0, loan() + step));
    plan_.set_text("kin_hensai_01", plan_.text("kin_kariire01"));
    calculate_loans();
}

double Calculator::look_up(const QString& item, const std::function<double()>& find) {
    try {
        const double value = find();
        failing_.remove(item);
        return value;
    } catch (const Failure& failure) {
        if (!failing_.contains(item) && !unreported_.contains(failure.message())) unreported_ << failure.message();
        failing_.insert(item);
        return 0;
    }
}

void Calculator::report_failures() {
    for (const QString& message : std::exchange(unreported_, {})) on_failure(message);
}

}  // namespace salesassist::funding
