#pragma once

#include <optional>

#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"

namespace common {

struct Calculation {
    /// What a formula that comes to 0 gives: 0 stands for "no value" in a cell.
    static constexpr double zero = 0.00001;

    /// Never 0.
    double value = 0;
    QString formula;  ///< As it stood at OK.
};

/// 計算式: works out a formula for a cell, such as a quantity from its dimensions.
class CalculatorDialog : public ui::Dialog {
public:
    CalculatorDialog();

    /// Nothing when it is cancelled or the formula is left empty. OK does not close it on a formula without a value,
    /// and says why.
    std::optional<Calculation> calculate(const QString& formula);

private:
    QWidget* make_pad();
    void show_formula(const QString& formula);
    void show_value_of(const QString& formula);
    void confirm();

    ui::Edit* formula_;
    double value_ = 0;
};

}  // namespace common
