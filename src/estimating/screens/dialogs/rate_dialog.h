#pragma once

#include <array>
#include <functional>

#include "estimating/rules/amounts.h"
#include "estimating/rules/repricing.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"

namespace estimating {

/// 掛率計算: six ways to work prices out from prices or costs. A row's button, or Enter in its rate, applies it.
class RateDialog : public ui::Dialog {
public:
    RateDialog();

    /// `apply` does a confirmed change. When it fails, the dialog stays open.
    void run_for(const QString& scope, const Amounts& amounts, std::function<void(const RateChange&)> apply);

protected:
    bool eventFilter(QObject* button, QEvent* event) override;

private:
    enum class Trigger { enter, change, hover };

    struct ModeRow {
        ui::Edit* amount = nullptr;
        ui::Edit* rate = nullptr;
        ui::Button* button = nullptr;
        std::array<ui::Label*, 3> captions{};
    };

    ModeRow& row(RateMode mode) { return rows_[static_cast<int>(mode)]; }
    ui::layout::Table::Line make_row(RateMode mode);
    void preview_while_in(ui::Edit* edit, RateMode mode);
    void preview(RateMode mode, Trigger trigger);
    void highlight(RateMode mode, bool on);
    void run_mode(RateMode mode);
    /// Names the row as it reads on the screen: the dialog keeps its rates, so each is judged as it is left.
    QString refusal(RateMode mode) const;

    std::function<void(const RateChange&)> apply_;
    std::array<ModeRow, 6> rows_;
    ui::Label* scope_ = new ui::Label{"Label1", {}, Qt::magenta};
    ui::Edit* estimate_before_;
    ui::Edit* estimate_after_;
    ui::Edit* cost_before_;
    ui::Edit* cost_after_;
    ui::RadioGroup* rounding_ =
        new ui::RadioGroup{"RadioGroup2", "丸メ処理", {"切り捨て", "切り上げ", "四捨五入"}, {.index = 2}};
    ui::RadioGroup* unit_ =
        new ui::RadioGroup{"RadioGroup1", "丸メ桁", {"壱円単位", "拾円単位", "百円単位", "千円単位"}};
};

}  // namespace estimating
