#include "estimating/screens/dialogs/rate_dialog.h"

#include <QEvent>

#include "platform/text/stored_text.h"
#include "platform/ui/busy.h"
#include "platform/ui/errors.h"
#include "platform/ui/messages.h"

namespace estimating {
namespace {

using namespace ui::layout;

struct ModeTexts {
    const char* amount_name;
    const char* joint;
    const char* result;
    const char* button;
    const char* question;
};

constexpr ModeTexts mode_texts[] = {
    {"KIN_MITU_1", "×", "％で見積金額を計算", "見積　→　見積", "見積から掛け率で見積金額を再計算しますか？"},
    {"KIN_MITU_2", "×", "％で実行予算を計算", "見積　→　原価", "見積から掛け率で実行予算を再計算しますか？"},
    {"KIN_JITU_1", "×", "％で実行予算を計算", "原価　→　原価", "実行予算から掛け率で実行予算を再計算しますか？"},
    {"KIN_JITU_2", "×", "％で見積金額を計算", "原価　→　見積", "実行予算から掛け率で見積金額を再計算しますか？"},
    {"KIN_JITU_3", "から利益率", "％で単価計算", "原価　→　見積", "実行予算から掛け率で見積金額を再計算しますか？"},
    {"KIN_MITU_3", "から利益率", "％で原価設定", "見積　→　原価", "見積から利益率で実行予算を再計算しますか？"},
};

constexpr RateMode modes[] = {RateMode::price_by_price, RateMode::cost_by_price,   RateMode::cost_by_cost,
                              RateMode::price_by_cost,  RateMode::price_by_margin, RateMode::cost_by_margin};
constexpr int units[] = {1, 10, 100, 1000};
const QString whole_yen = "#,###";

ui::Edit* amount_edit(const QString& name) {
    return new ui::Edit{name, {.width = 120, .align = ui::Align::right, .read_only = true}};
}

}  // namespace

RateDialog::RateDialog()
    : Dialog{"Form_kakeritu", "掛率計算"},
      estimate_before_{amount_edit("E_KIN_01")},
      estimate_after_{amount_edit("E_KIN_02")},
      cost_before_{amount_edit("E_KIN_05")},
      cost_after_{amount_edit("E_KIN_06")} {
    std::vector<Table::Line> lines;
    for (const RateMode mode : modes) lines.push_back(make_row(mode));
    ui::Button* cancel = cancel_button("BitBtn1");
    Column{
        scope_,
        Table{lines},
        Space{6},
        Row{Table{{"元見積", estimate_before_, "→", "後見積", estimate_after_},
                  {"元実行", cost_before_, "→", "後実行", cost_after_}},
            stretch, cancel},
        rounding_,
        unit_,
    }
        .fill(this, 12);

    for (ui::Edit* after : {estimate_after_, cost_after_}) ui::set_text_color(after, ui::colors::blue);
    for (ui::Edit* edit : {estimate_before_, estimate_after_}) preview_while_in(edit, RateMode::cost_by_cost);
    for (ui::Edit* edit : {cost_before_, cost_after_}) preview_while_in(edit, RateMode::price_by_cost);
    focus().set_order({cancel, rows_[0].rate, rows_[1].rate, rows_[3].rate, rows_[2].rate, rows_[4].rate, rows_[5].rate,
                       unit_, rounding_, cost_before_, estimate_before_, cost_after_, estimate_after_});
}

Table::Line RateDialog::make_row(RateMode mode) {
    const ModeTexts& texts = mode_texts[static_cast<int>(mode)];
    const QString number = QString::number(static_cast<int>(mode) + 1);
    auto& [amount, rate, button, captions] = row(mode);
    amount = amount_edit(texts.amount_name);
    rate = new ui::Edit{"E_RITU_" + number,
                        {.width = 64,
                         .align = ui::Align::right,
                         .input = ui::InputMode::disabled,
                         .text = mode == RateMode::price_by_margin ? "25" : ""}};
    button = new ui::ToolButton{"SB_" + number, texts.button, [this, mode] { run_mode(mode); }};
    captions = {new ui::Label{"L_" + number, reads_cost(mode) ? "実行予算" : "見積金額"},
                new ui::Label{"L_" + number + "_2", texts.joint}, new ui::Label{"L_" + number + "_3", texts.result}};
    captions[1]->setAlignment(Qt::AlignCenter);

    preview_while_in(rate, mode);
    rate->on_change += [this, mode] { preview(mode, Trigger::change); };
    rate->on_return += [this, mode] { row(mode).rate->is_empty() ? focus().next() : run_mode(mode); };
    // The focus may be moved by the program as well as by the user: the refusal is shown here.
    rate->on_exit += [this, mode, rate] {
        if (rate->is_empty() || read_rate(mode, rate->text())) return;
        ui::guarded([&] { throw text::Refusal{Failure{refusal(mode)}, rate->objectName()}; });
    };
    button->installEventFilter(this);
    return {captions[0], amount, captions[1], rate, captions[2], button};
}

void RateDialog::preview_while_in(ui::Edit* edit, RateMode mode) {
    edit->set_tab_stop(true);
    edit->on_enter += [this, mode] {
        highlight(mode, true);
        preview(mode, Trigger::enter);
    };
    edit->on_exit += [this, mode] { highlight(mode, false); };
}

bool RateDialog::eventFilter(QObject* button, QEvent* event) {
    const bool entered = event->type() == QEvent::Enter;
    if (!entered && event->type() != QEvent::Leave) return false;
    for (const RateMode mode : modes) {
        if (row(mode).button != button) continue;
        highlight(mode, entered);
        if (entered) preview(mode, Trigger::hover);
    }
    return false;
}

void RateDialog::highlight(RateMode mode, bool on) {
    const QColor color = on ? ui::colors::blue : ui::colors::black;
    ui::set_text_color(row(mode).button, color);
    for (ui::Label* caption : row(mode).captions) ui::set_text_color(caption, color);
}

void RateDialog::preview(RateMode mode, Trigger trigger) {
    const bool to_cost = writes_cost(mode);
    const auto rate = read_rate(mode, row(mode).rate->text());
    const double before = (reads_cost(mode) ? cost_before_ : estimate_before_)->number();
    (to_cost ? cost_after_ : estimate_after_)->set_number(rate ? rated(mode, before, *rate) : 0, whole_yen);

    const bool repeats_other = to_cost ? trigger == Trigger::hover : reads_cost(mode) && trigger != Trigger::enter;
    const double other = (to_cost ? estimate_before_ : cost_before_)->number();
    (to_cost ? estimate_after_ : cost_after_)->set_number(repeats_other ? other : 0, whole_yen);
}

void RateDialog::run_mode(RateMode mode) {
    const auto rate = read_rate(mode, row(mode).rate->text());
    if (!rate) throw text::Refusal{Failure{refusal(mode)}, row(mode).rate->objectName()};
    if (!ui::confirm(mode_texts[static_cast<int>(mode)].question)) return;
    {
        const ui::Busy busy;
        apply_({mode, *rate, static_cast<PriceRounding>(rounding_->index()), units[unit_->index()]});
    }
    accept();
}

QString RateDialog::refusal(RateMode mode) const {
    const ModeTexts& texts = mode_texts[static_cast<int>(mode)];
    return QString{"「%1 %2 %3」の指定掛け率が不正です。"}.arg(reads_cost(mode) ? "実行予算" : "見積金額", texts.joint,
                                                               texts.result);
}

void RateDialog::run_for(const QString& scope, const Amounts& amounts, std::function<void(const RateChange&)> apply) {
    apply_ = std::move(apply);
    scope_->set_text(scope + "を再計算します。");
    estimate_before_->set_number(amounts.estimate, whole_yen);
    cost_before_->set_number(amounts.cost, whole_yen);
    for (const RateMode mode : modes)
        row(mode).amount->set_number(reads_cost(mode) ? amounts.cost : amounts.estimate, whole_yen);
    run();
}

}  // namespace estimating
