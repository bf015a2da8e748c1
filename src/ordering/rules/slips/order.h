#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "ordering/rules/order_line.h"
#include "ordering/rules/slips/tax_split.h"

namespace ordering {

inline constexpr int stages_per_order = 5;

struct Stage {
    QString name;
    QDate start;
    QDate end;
    std::optional<double> amount;
};

using Stages = std::array<Stage, stages_per_order>;

/// A row of a slip.
struct SlipLine {
    enum class Kind { heading, detail, total, filler };

    Kind kind = Kind::filler;
    QString name;
    QString description;
    QString remarks;
    double quantity = 0;
    QString unit;
    double price = 0;
    double amount = 0;
};

using SlipLines = std::vector<SlipLine>;

/// What an order holds of one work type.
struct OrderedWork {
    int work_type = 0;
    QString name;
    QDate start;
    QDate end;
    double execution_budget = 0;
    std::optional<double> amount;
    OrderLines lines;
    /// Lines that the budget has not summed up yet stand without a heading and a total.
    bool has_budget_row = true;
};

/// What one slip orders from one trader.
struct Order {
    OrderKey key;
    std::optional<int> work_type;  ///< Only where each work type is ordered by itself.
    QString trader_name;
    double design_budget = 0;
    double execution_budget = 0;
    double amount = 0;
    QDate start;  ///< The latest of its work types', as is the end.
    QDate end;
    Stages stages;  ///< Only of an order for a single work type.
    TaxKind tax_kind = TaxKind::added;
    int tax_rounding = 0;
    std::vector<OrderedWork> works;
};

/// In the order of the items of "集計方法".
enum class Totalling { by_line, by_work_type };

/// A heading for each work type; by line, its lines and its total follow.
SlipLines slip_lines(const Order& order, Totalling totalling);
/// The same for the statutory form's breakdown, whose headings have no figures. It ends with a page's empty rows.
SlipLines breakdown_lines(const Order& order, bool with_discounts);

struct PageRows {
    int first = 0;
    int later = 0;
};

/// The empty rows that complete the last page. Lines that fill a later page exactly get a whole page of them.
int filler_count(int lines, PageRows rows);
/// The first filler says that nothing follows.
SlipLines with_fillers(SlipLines lines, int fillers);

inline constexpr int breakdown_rows = 20;

}  // namespace ordering
