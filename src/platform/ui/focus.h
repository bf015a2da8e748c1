#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/system/event.h"

namespace ui {

/// The keyboard focus of one window. Qt reports a move only while the window is active, and also reports dialogs and
/// menus; entry rules need every move, at once, and nothing else.
class Focus {
public:
    explicit Focus(QWidget& window) : window_{window} {}

    /// After the exits and enters of a move: the control that was left (null at first), and the one entered.
    Event<QWidget*, QWidget*> on_move;

    QWidget* current() const { return current_; }
    bool is_inside(const QWidget* widget) const;

    void move_to(QWidget* widget);
    void next() { step(+1); }
    void previous() { step(-1); }
    /// To the first tab stop in `container`, when it has one.
    void move_into(QWidget* container);

    /// The tab order is the reading order of the layout. This reorders some controls among the places they hold in it.
    void set_order(std::vector<QWidget*> order) { orders_.push_back(std::move(order)); }

    /// Qt has given the focus to `widget`, after a click for instance.
    void follow(QWidget* widget);

private:
    void step(int direction);
    std::vector<QWidget*> tab_order(QWidget* root) const;
    static void collect(QWidget* parent, std::vector<QWidget*>& order);
    void arrive(QWidget* target);

    QWidget& window_;
    QPointer<QWidget> current_;
    QPointer<QWidget> announced_;             ///< The control that `on_move` last reported as entered.
    std::vector<QPointer<QWidget>> entered_;  ///< The controls that are owed an exit, the outermost first.
    std::vector<std::vector<QWidget*>> orders_;
    int moves_ = 0;
    bool moving_by_code_ = false;
};

}  // namespace ui
