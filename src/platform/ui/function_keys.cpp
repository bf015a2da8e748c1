#include "platform/ui/function_keys.h"

#include <QLabel>
#include <QStackedWidget>

#include "platform/ui/buttons.h"
#include "platform/ui/fonts.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

enum Bar { normal_bar, shift_bar };

constexpr int button_height = 28;
constexpr int narrowest_button = 58;

}  // namespace

FunctionKeys::FunctionKeys(Window& window) : bars_{new QStackedWidget} {
    setObjectName("Panel6");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bars_->addWidget(make_bar(false));
    bars_->addWidget(make_bar(true));
    layout::Item{bars_}.fill(this, 0);

    keys_pressed_ = window.on_command_key.subscribe([this](Key& key) { take(key); });
    keys_released_ = window.on_key_release.subscribe([this] { bars_->setCurrentIndex(normal_bar); });
}

QWidget* FunctionKeys::make_bar(bool shifted) {
    using namespace layout;
    std::vector<Item> cells;
    for (int number = 1; number <= 12; ++number) {
        const FunctionKey key{number, shifted};
        const QString name = QString{shifted ? "SBS_%1" : "SB%1"}.arg(number, 2, 10, QChar{'0'});
        auto* button = new ToolButton{name, {}, [this, key] { press(key); }};
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setMinimumWidth(narrowest_button);
        button->setFixedHeight(button_height);
        commands_[position(key)].button = button;

        QLabel* legend = note(QString{shifted ? "Shift+F%1" : "F%1"}.arg(number));
        legend->setFont(ui::font(gothic, 12));
        legend->setAlignment(Qt::AlignCenter);
        legend->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

        if (number == 5 || number == 9) cells.push_back(Space{6});  // grouped as on the keyboard
        auto* cell = new QWidget;
        Column{button, legend}.spacing(1).fill(cell, 0);
        cells.push_back(Grow{cell});
    }
    auto* bar = new QWidget;
    bar->setObjectName(shifted ? "ToolBar1" : "ToolBar3");
    Row{cells}.spacing(2).fill(bar, 2);
    return bar;
}

void FunctionKeys::set(FunctionKey key, const QString& caption, std::function<void()> action, const QString& hint) {
    commands_[position(key)].action = std::move(action);
    set_caption(key, caption);
    button(key)->set_hint(hint);
}

void FunctionKeys::set_caption(FunctionKey key, const QString& caption) {
    button(key)->setText(caption);
}

QString FunctionKeys::caption(FunctionKey key) const {
    return button(key)->text();
}

void FunctionKeys::set_enabled(FunctionKey key, bool enabled) {
    button(key)->setEnabled(enabled);
}

void FunctionKeys::show_page_keys(const std::vector<PageKey>& keys) {
    for (const FunctionKey former : page_keys_) clear(former);
    page_keys_.clear();
    for (const auto& [key, caption, action, enabled, hint] : keys) {
        set(key, caption, action, hint);
        set_enabled(key, enabled);
        page_keys_.push_back(key);
    }
}

void FunctionKeys::press(FunctionKey key) {
    bars_->setCurrentIndex(normal_bar);
    if (!button(key)->isEnabled() && !disabled_keys_answer) return;
    // A copy, since the action may give the key another one.
    if (const auto action = commands_[position(key)].action) action();
}

void FunctionKeys::take(Key& key) {
    if (key.is(Qt::Key_Shift)) bars_->setCurrentIndex(shift_bar);
    if (key.code() < Qt::Key_F1 || key.code() > Qt::Key_F12 || key.alt()) return;
    key.consume();
    press({key.code() - Qt::Key_F1 + 1, key.shift()});
}

}  // namespace ui
