#include "platform/ui/buttons.h"

#include <QGridLayout>

#include "platform/ui/errors.h"

namespace ui {

Button::Button(const QString& name, const QString& caption, std::function<void()> action, const QString& hint)
    : QPushButton{caption}, Control{this, name} {
    setAutoDefault(false);
    set_hint(hint);
    if (action) on_click += std::move(action);
    connect(this, &QPushButton::clicked, this, [this] { guarded([this] { on_click(); }); });
}

ToolButton::ToolButton(const QString& name, const QString& caption, std::function<void()> action, const QString& hint)
    : Button{name, caption, std::move(action), hint} {
    setFocusPolicy(Qt::NoFocus);
}

CheckBox::CheckBox(const QString& name, const QString& caption, bool checked)
    : QCheckBox{caption}, Control{this, name} {
    setChecked(checked);
    connect(this, &QCheckBox::clicked, this, [this] { guarded([this] { on_change(); }); });
}

void CheckBox::set_checked(bool checked) {
    if (checked == isChecked()) return;
    setChecked(checked);
    on_change();
}

RadioGroup::RadioGroup(const QString& name, const QString& title, const QStringList& items, Options options)
    : QGroupBox{title}, Control{this, name} {
    auto* grid = new QGridLayout{this};
    grid->setContentsMargins(6, 2, 6, 2);
    const int count = static_cast<int>(items.size());
    const int rows = options.columns > 0 ? (count + options.columns - 1) / options.columns : 1;
    for (int i = 0; i < count; ++i) {
        auto* button = buttons_.emplace_back(new QRadioButton{items[i]});
        button->setAutoExclusive(false);
        grid->addWidget(button, i % rows, i / rows);
        connect(button, &QRadioButton::clicked, this, [this, i] { guarded([&] { set_index(i); }); });
    }
    setFocusPolicy(Qt::StrongFocus);
    set_index(options.index);
    on_key += [this](Key& key) { step(key); };
}

void RadioGroup::set_index(int index) {
    if (index < 0 || index >= std::ssize(buttons_)) index = -1;
    for (int i = 0; i < std::ssize(buttons_); ++i) buttons_[i]->setChecked(i == index);
    if (!buttons_.empty()) {
        QWidget* shown = buttons_[std::max(index, 0)];
        if (isAncestorOf(window()->focusWidget())) shown->setFocus();
        setFocusProxy(shown);
    }
    if (std::exchange(index_, index) != index) on_change();
}

void RadioGroup::step(Key& key) {
    if (buttons_.empty() || (!key.is(Qt::Key_Left) && !key.is(Qt::Key_Right))) return;
    key.consume();
    const int count = static_cast<int>(buttons_.size());
    set_index((index_ + (key.is(Qt::Key_Right) ? 1 : count - 1)) % count);
}

}  // namespace ui
