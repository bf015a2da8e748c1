#include "common/screens/calculator_dialog.h"

#include "platform/text/formula.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "platform/ui/buttons.h"
#include "platform/ui/fonts.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace common {
namespace {

constexpr QSize key_size{71, 49};

/// Digits and signs typed in full width are the same formula.
std::optional<double> value_of(const QString& formula) {
    return text::equ_to_double(text::to_half_width(formula).replace(u'×', u'*').replace(u'÷', u'/'));
}

ui::Button* dressed(ui::Button* key, const QString& family, QColor color) {
    key->setFixedSize(key_size);
    key->setFont(ui::font(family, 24, true));
    ui::set_background(key, ui::colors::button_face);
    ui::set_text_color(key, color);
    return key;
}

ui::Button* pad_key(int number, const QString& caption, std::function<void()> action) {
    return new ui::ToolButton{"SpeedButton" + QString::number(number), caption, std::move(action)};
}

}  // namespace

CalculatorDialog::CalculatorDialog()
    : Dialog{"keisan_in", "計算式"},
      formula_{new ui::Edit{
          "Edit1",
          {.max_length = 100, .align = ui::Align::right, .input = ui::InputMode::closed, .color = ui::colors::black}}} {
    using namespace ui::layout;
    ui::set_background(this, ui::colors::black);
    ui::set_text_color(formula_, ui::colors::window);
    formula_->setFont(ui::font(ui::gothic, 32));
    formula_->on_return += [this] { confirm(); };

    auto* advice = new ui::Label{"advice", "四則計算　２０文字分の計算式が入力できます。", ui::colors::window};
    Column{formula_, make_pad(), advice}.fill(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* CalculatorDialog::make_pad() {
    const auto typing = [this](const QString& text) { return [this, text] { show_formula(formula_->text() + text); }; };
    const auto digit = [&](int number, const QString& caption, const QString& text = {}) {
        auto* key = pad_key(number, caption, typing(text.isEmpty() ? caption : text));
        return dressed(key, ui::p_mincho, ui::colors::black);
    };
    const auto sign = [&](int number, const QString& caption, const QString& text = {}) {
        auto* key = pad_key(number, caption, typing(text.isEmpty() ? caption : text));
        return dressed(key, ui::p_gothic, ui::colors::blue);
    };
    const auto command = [](int number, const QString& caption, std::function<void()> action,
                            QColor color = ui::colors::red) {
        return dressed(pad_key(number, caption, std::move(action)), ui::p_gothic, color);
    };

    auto* back = command(19, "BS", [this] { show_formula(formula_->text().left(formula_->text().size() - 1)); });
    auto* escape = command(24, "ESC", [this] { reject(); });
    auto* percent = command(23, "％", [this] { show_value_of(formula_->text() + "*100"); });
    auto* all_clear = command(22, "AC", [this] { formula_->clear(); });
    auto* equals = command(
        4, "=", [this] { show_value_of(formula_->text()); }, ui::colors::blue);
    auto* ok = dressed(new ui::Button{"BitBtn2", "OK", [this] { confirm(); }}, ui::p_gothic, ui::colors::black);

    auto* pad = new QWidget;
    ui::layout::Table{
        {sign(17, "("), sign(18, ")"), back, sign(20, "÷", "/"), escape},
        {digit(13, "7"), digit(14, "8"), digit(15, "9"), sign(16, "×", "*"), sign(21, "＾", "^")},
        {digit(9, "4"), digit(10, "5"), digit(11, "6"), sign(12, "-"), percent},
        {digit(5, "1"), digit(6, "2"), digit(8, "3"), sign(7, "+"), all_clear},
        {digit(1, "0"), digit(2, "00"), digit(3, "・", "."), equals, ok},
    }
        .spacing(2)
        .fill(pad, 0);
    return pad;
}

std::optional<Calculation> CalculatorDialog::calculate(const QString& formula, std::optional<CalculatedField> field) {
    field_ = std::move(field);
    formula_->setPlaceholderText(field_ ? field_->caption : QString{});
    formula_->set_focus();
    show_formula(formula == "0" ? QString{} : formula);
    if (!run()) return std::nullopt;
    return Calculation{value_, formula_->text()};
}

void CalculatorDialog::show_formula(const QString& formula) {
    formula_->set_text(formula);
    formula_->end(false);
}

void CalculatorDialog::show_value_of(const QString& formula) {
    if (const auto value = value_of(formula)) show_formula(text::general(*value));
}

void CalculatorDialog::confirm() {
    if (formula_->is_empty()) return reject();
    // A refusal goes back to the formula, wherever OK was pressed from.
    const auto refuse = [this](const QString& message) {
        ui::show_error(message);
        formula_->set_focus();
    };
    const QString of_field = field_ ? "「" + field_->caption + "」の" : QString{};
    const auto value = value_of(formula_->text());
    if (!value) return refuse(of_field + "計算式が正しくありません。\n数字と + - × ÷ ^ ( ) で入力してください。");
    if (field_) {
        try {
            text::check_number(*value, field_->caption, field_->range);
        } catch (const Failure& refusal) {
            return refuse(refusal.message());
        }
    }
    value_ = *value == 0 ? Calculation::zero : *value;
    accept();
}

}  // namespace common
