#pragma once

#include <optional>

#include "platform/text/stored_text.h"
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

/// The field that a value is worked out for: what it is called on the screen, and what it admits.
struct CalculatedField {
    QString caption;
    text::NumberRange range;
};

/// 計算式: works out a formula for a cell, such as a quantity from its dimensions.
class CalculatorDialog : public ui::Dialog {
public:
    CalculatorDialog();

    /// Nothing when it is cancelled or the formula is left empty. OK does not close it on a formula without a value,
    /// nor on a value that the field does not admit, and says why by the field's caption, which the empty formula
    /// shows.
    std::optional<Calculation> calculate(const QString& formula, std::optional<CalculatedField> field = std::nullopt);

private:
    QWidget* make_pad();
    void show_formula(const QString& formula);
    void show_value_of(const QString& formula);
    void confirm();

    ui::Edit* formula_;
    std::optional<CalculatedField> field_;
    double value_ = 0;
};

}  // namespace common
