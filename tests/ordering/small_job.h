#pragma once

#include "ordering_office.h"

namespace test {

/// Job "77", small enough to be checked by hand, on an otherwise empty site:
///
///     301 構造材    trader 5: 土台 100,000 and 柱 60,000, not ordered;  trader 7: 梁 50,000, order 3
///     302 大工工事  trader 7: 建方 200,000, order 3
///     402 外壁工事  nothing
class SmallJob : public OrderingOffice {
public:
    SmallJob();

    /// Shows the breakdown on a work type, by the keyboard.
    void edit_work_type(int code);
    void click_line(int record, const QString& field, Qt::KeyboardModifiers modifiers = {});
    /// The next calculator is answered with this formula.
    void expect_calculator(const QString& formula);

    QStringList line_column(const QString& field) { return column_texts(grid("DBGrid2"), field); }
    /// "trader|design budget|execution budget|order amount|number"
    QStringList orders_shown();
    /// "work type|trader|number|name|amount"
    QStringList registered_lines();
    /// "work type|trader|number|execution budget|order amount"
    QStringList registered_budget();
};

}  // namespace test
