#include "common/screens/pickers/list_dialog.h"

#include <QApplication>
#include <QScreen>

namespace common {

ListDialog::ListDialog(const QString& name, const QString& title, QSize size, db::Connection& shared,
                       std::span<const ui::GridColumn> columns, ui::Grid::Kind kind)
    : Dialog{name, title}, shared_{shared}, list_{shared}, grid_{new ui::Grid{"DBGrid1", list_, columns, kind}} {
    resize(size);
    grid_->on_return += [this] { take(); };
    grid_->on_double_click += [this] { take(); };
}

ui::Button* ListDialog::ok_button(const QString& name) {
    return new ui::Button{name, "OK", [this] { take(); }};
}

void ListDialog::go_to_code(const QString& field, int code) {
    while (code > 0 && list_[field].integer() < code && list_.next()) {
    }
}

void ListDialog::leave_upwards_to(ui::Control* control) {
    grid_->on_key += [this, control](ui::Key& key) {
        if (!key.is(Qt::Key_Up) || !list_.at_begin()) return;
        key.consume();
        control->set_focus();
    };
}

void ListDialog::ignore_enter_in_list() {
    grid_->on_key += [](ui::Key& key) {
        if (key.is_enter()) key.consume();
    };
}

QRect owner_geometry() {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isModal() && dynamic_cast<const ui::Window*>(window))
            return window->frameGeometry();
    }
    return QApplication::primaryScreen()->availableGeometry();
}

ui::Edit* name_filter(const QString& name) {
    return new ui::Edit{name, {.input = ui::InputMode::hiragana}};
}

ui::Edit* number_filter(const QString& name) {
    return new ui::Edit{
        name, {.width = 84, .digits_only = true, .align = ui::Align::right, .input = ui::InputMode::disabled}};
}

std::optional<int> typed_bound(ui::Edit* edit, const QString& caption) {
    const auto bound = edit->stored_integer(caption, {0, 999'999'999, true});
    return bound ? std::optional{int(*bound)} : std::nullopt;
}

}  // namespace common
