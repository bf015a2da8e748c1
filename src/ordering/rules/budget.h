#pragma once

#include <QString>
#include <array>
#include <span>
#include <vector>

#include "ordering/rules/order_line.h"

namespace ordering {

/// The amounts of a budget row, or of all rows of the job.
struct BudgetAmounts {
    double design = 0;     ///< 設計予算, `KIN_05`
    double execution = 0;  ///< 実行予算, `KIN_03`
    double ordered = 0;    ///< 発注金額, `KIN_04`
    bool operator==(const BudgetAmounts&) const = default;
};

/// The lines of one order, added up.
struct OrderSum {
    OrderKey key;
    QString trader_name;
    std::optional<int> largest_kind;
    BudgetAmounts amounts;
    bool operator==(const OrderSum&) const = default;
};

enum class Summing {
    while_typing,  ///< A trader shows even without amounts, under the name that the lines carry.
    for_budget,    ///< Only lines with an amount count, and the name is left to the trader list.
};

/// By order date, order number and trader.
std::vector<OrderSum> sum_by_order(std::span<const OrderLine> lines, Summing summing);

/// The job's totals as they are shown and printed. The three columns are design budget, execution budget and orders.
struct BudgetTotals {
    QString contract;
    QString additions;
    QString reductions;
    QString total;
    std::array<QString, 3> budgets;
    std::array<QString, 3> profits;
    std::array<QString, 3> rates;
    QString difference;  ///< 発注増減額
};

struct Contract {
    double amount = 0;
    double additions = 0;
    double reductions = 0;
    double total = 0;
};

/// Each figure is worked out from those already shown, so that the panel adds up to the yen.
BudgetTotals budget_totals(const Contract& contract, const BudgetAmounts& sums, double sum_of_differences);

}  // namespace ordering
