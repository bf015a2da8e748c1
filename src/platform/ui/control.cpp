#include "platform/ui/control.h"

#include "platform/ui/window.h"

namespace ui {

Control::Control(QWidget* widget, const QString& name) : widget_{widget} {
    widget->setObjectName(name);
}

void Control::set_focus() {
    if (Window* window = host()) window->focus().move_to(widget_);
}

bool Control::has_focus() const {
    Window* window = host();
    return window && window->focus().is_inside(widget_);
}

void Control::focus_next() {
    if (Window* window = host()) window->focus().next();
}

void Control::set_tab_stop(bool stop) {
    widget_->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void Control::set_hint(const QString& hint) {
    constexpr int milliseconds_shown = 20'000;
    widget_->setToolTip(hint);
    widget_->setToolTipDuration(milliseconds_shown);
}

Window* Control::host() const {
    return dynamic_cast<Window*>(widget_->window());
}

Control* Control::of(QWidget* widget) {
    // The outermost one: a grid's cell editor is a control too, but the user is in the grid.
    Control* found = nullptr;
    for (QWidget* level = widget; level && !level->isWindow(); level = level->parentWidget()) {
        auto* control = dynamic_cast<Control*>(level);
        if (control && (level == widget || !control->is_container())) found = control;
    }
    return found;
}

}  // namespace ui
