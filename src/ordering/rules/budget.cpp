#include "ordering/rules/budget.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/text/number.h"
#include "platform/text/rounding.h"

namespace ordering {
namespace {

bool has_figures(const OrderLine& line) {
    return line.amount != 0 || line.design_budget != 0 || line.price.value_or(0) != 0;
}

QString contract_yen(double amount) {
    return text::format_number(amount, "#,###.##");
}

QString profit_rate(double profit, double sales) {
    if (sales <= 0) return {};
    return text::format_number(text::round_value(profit / sales * 100, text::Rounding::cut, -100), "#,##0.0");
}

}  // namespace

std::vector<OrderSum> sum_by_order(std::span<const OrderLine> lines, Summing summing) {
    const bool typing = summing == Summing::while_typing;
    std::map<std::tuple<qint64, int, int, QString>, OrderSum> groups;
    for (const OrderLine& line : lines) {
        if (!has_figures(line) && !(typing && line.order.trader > 0)) continue;
        const QString name = typing ? line.trader_name : QString{};
        const auto& [trader, number, date] = line.order;
        OrderSum& sum = groups[{date.toJulianDay(), number, trader, name}];
        sum.key = line.order;
        sum.trader_name = name;
        sum.largest_kind = std::max(sum.largest_kind, line.kind);
        sum.amounts.design += line.design_budget;
        sum.amounts.execution += execution_share(line);
        sum.amounts.ordered += line.amount;
    }
    std::vector<OrderSum> sums;
    for (auto& [key, sum] : groups) sums.push_back(std::move(sum));
    return sums;
}

BudgetTotals budget_totals(const Contract& contract, const BudgetAmounts& sums, double sum_of_differences) {
    using text::text_to_double;
    BudgetTotals shown{.contract = contract_yen(contract.amount),
                       .additions = contract_yen(contract.additions),
                       .reductions = contract_yen(contract.reductions),
                       .total = contract_yen(contract.total),
                       .budgets = {yen(sums.design), yen(sums.execution)},
                       .difference = yen(sum_of_differences)};
    const double design = text_to_double(shown.budgets[0]);
    shown.budgets[2] = yen(design != 0 ? design - text_to_double(shown.difference) : sums.ordered);

    for (size_t column = 0; column < shown.budgets.size(); ++column) {
        // The design budget was made for the contract as it was signed; the other two include its changes.
        const double sales = text_to_double(column == 0 ? shown.contract : shown.total);
        shown.profits[column] = yen(sales - text_to_double(shown.budgets[column]));
        shown.rates[column] = profit_rate(text_to_double(shown.profits[column]), sales);
    }
    return shown;
}

}  // namespace ordering
