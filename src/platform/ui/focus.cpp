#include "platform/ui/focus.h"

#include <QScopedValueRollback>
#include <QScrollArea>
#include <algorithm>

#include "platform/ui/control.h"

namespace ui {
namespace {

bool holds(const QWidget* outer, const QWidget* inner) {
    return outer && inner && (outer == inner || outer->isAncestorOf(inner));
}

bool can_take_focus(const QWidget* widget) {
    return widget->isEnabled() && widget->isVisibleTo(widget->window());
}

bool is_tab_stop(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && can_take_focus(widget);
}

QWidget* whole_control(QWidget* widget) {
    const Control* control = Control::of(widget);
    return control ? control->widget() : widget;
}

void scroll_into_view(QWidget* widget) {
    for (QWidget* outer = widget->parentWidget(); outer; outer = outer->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(outer)) area->ensureWidgetVisible(widget);
    }
}

}  // namespace

bool Focus::is_inside(const QWidget* widget) const {
    return holds(widget, current_);
}

void Focus::move_to(QWidget* widget) {
    if (!can_take_focus(widget)) return;
    if (whole_control(window_.focusWidget()) != widget) {
        const QScopedValueRollback by_code{moving_by_code_, true};
        widget->setFocus(Qt::OtherFocusReason);
    }
    window_.setAttribute(Qt::WA_KeyboardFocusChange);  // or the style draws no focus frame
    scroll_into_view(widget);
    arrive(widget);
}

void Focus::move_into(QWidget* container) {
    const auto order = tab_order(container);
    if (const auto first = std::ranges::find_if(order, is_tab_stop); first != order.end()) move_to(*first);
}

void Focus::follow(QWidget* widget) {
    if (!moving_by_code_ && widget != &window_) arrive(whole_control(widget));
}

void Focus::step(int direction) {
    const auto order = tab_order(&window_);
    const int count = static_cast<int>(order.size());
    int position = static_cast<int>(std::ranges::find(order, current_.data()) - order.begin());
    if (position == count && direction > 0) position = -1;
    for (int tried = 0; tried < count; ++tried) {
        position = (position + direction + count) % count;
        if (is_tab_stop(order[position])) return move_to(order[position]);
    }
}

std::vector<QWidget*> Focus::tab_order(QWidget* root) const {
    std::vector<QWidget*> order;
    collect(root, order);
    for (auto wanted : orders_) {
        std::erase_if(wanted, [&](QWidget* widget) { return std::ranges::find(order, widget) == order.end(); });
        auto next = wanted.begin();
        for (QWidget*& place : order) {
            if (next != wanted.end() && std::ranges::find(wanted, place) != wanted.end()) place = *next++;
        }
    }
    return order;
}

void Focus::collect(QWidget* parent, std::vector<QWidget*>& order) {
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow()) continue;
        order.push_back(child);
        const auto* control = dynamic_cast<Control*>(child);
        if (!control || control->is_container()) collect(child, order);
    }
}

void Focus::arrive(QWidget* target) {
    if (target == current_) return;
    current_ = target;
    const int move = ++moves_;
    const auto overtaken = [&] { return moves_ != move; };

    while (!entered_.empty() && !holds(entered_.back(), target)) {
        auto* left = dynamic_cast<Control*>(entered_.back().data());
        entered_.pop_back();
        if (left) left->on_exit();
        if (overtaken()) return;
    }

    std::vector<Control*> ahead;
    const QWidget* inside = entered_.empty() ? &window_ : entered_.back().data();
    for (QWidget* level = target; level && level != inside; level = level->parentWidget()) {
        if (auto* control = dynamic_cast<Control*>(level)) ahead.insert(ahead.begin(), control);
    }
    for (Control* control : ahead) {
        entered_.emplace_back(control->widget());
        control->entered();
        control->on_enter();
        if (overtaken()) return;
    }

    if (announced_ != target) on_move(std::exchange(announced_, target), target);
}

}  // namespace ui
