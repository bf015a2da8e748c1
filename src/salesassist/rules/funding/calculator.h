#pragma once

#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

#include "salesassist/rules/funding/costs.h"
#include "salesassist/rules/funding/plan.h"

namespace salesassist::funding {

/// What the calculations look up outside the plan. Each may throw a `Failure`.
struct Tariffs {
    std::function<std::vector<StampBracket>()> stamp_brackets;
    std::function<QStringList()> insurance_rates;
    std::function<std::optional<double>()> consumption_tax_rate;
};

/// Runs the calculations of a plan in the order in which they depend on each other.
class Calculator {
public:
    Calculator(Plan& plan, Tariffs tariffs) : plan_{plan}, tariffs_{std::move(tariffs)} {}

    /// An item could not be looked up. It is left empty, the rest is calculated, and this is raised once until the
    /// item has worked again.
    Event<const QString&> on_failure;

    /// From the prices of 詳細情報 to the payment schedule. The loan table stays as it is. An empty 消費税率 is
    /// given the current rate.
    void recalculate_all() { recalculate(EmptyTaxRate::filled); }
    /// The same while the rate is being typed: an emptied field must not put the rate back under the user's keys.
    void recalculate_as_rate_is_typed() { recalculate(EmptyTaxRate::left); }
    /// The loan table, and then the costs.
    void calculate_loans();
    /// The cost items, the premiums and their totals.
    void calculate_costs();
    void calculate_taxes();
    void calculate_payments();

    /// Brings the loans up to date for showing them. A plan with a price but no loan is given one that covers it.
    void prepare_loans();

private:
    enum class EmptyTaxRate { filled, left };

    void recalculate(EmptyTaxRate empty_rate);
    void calculate_costs_quietly();
    void calculate_premiums();
    void settle_loans();
    void propose_first_loan();
    /// 0 when it fails.
    double look_up(const QString& item, const std::function<double()>& find);
    void report_failures();

    Plan& plan_;
    Tariffs tariffs_;
    text::Rounding tax_rounding_ = text::Rounding::half;
    QSet<QString> failing_;
    QStringList unreported_;
};

}  // namespace salesassist::funding
