#include "monkey.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <utility>

#include "platform/ui/dialog.h"

namespace test {
namespace {

constexpr Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Return, Qt::Key_Return, Qt::Key_Tab,     Qt::Key_Down,
                            Qt::Key_Down,   Qt::Key_Up,     Qt::Key_Right,  Qt::Key_Delete,  Qt::Key_Insert,
                            Qt::Key_End,    Qt::Key_Space,  Qt::Key_Escape, Qt::Key_PageDown};

const QStringList texts{"0", "1", "3", "12", "-5", "100", "1008", "2024", "99999999999", "1.5", "H30", "abc", "'%"};

QWidget* covering_window() {
    return QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
}

/// The part of a control that takes the mouse; null for anything else.
QWidget* clickable(QWidget* widget) {
    if (!widget->isVisible() || !widget->isEnabled()) return nullptr;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
    const bool is_control =
        widget->inherits("QAbstractButton") || widget->inherits("QLineEdit") || widget->inherits("QTabBar");
    return is_control ? widget : nullptr;
}

}  // namespace

int Monkey::work(ui::Window& window, int steps) {
    window_ = &window;
    steps_left_ = steps;
    finished_ = false;
    lingered_ = false;
    QTimer::singleShot(0, [this] { step(); });
    window.open();
    while (!finished_) QCoreApplication::processEvents();
    return steps_left_;
}

// The next step is booked first, because this one does not return while a dialog that it opens is shown.
void Monkey::step() {
    QWidget* cover = covering_window();
    const bool is_done = steps_left_ <= 0 || (!cover && !window_->isVisible());
    if (is_done && !cover && actions_under_way_ == 0) {
        // A window may go on with its start once it has been painted: what that shows is met before the end.
        if (!std::exchange(lingered_, true)) {
            QTimer::singleShot(50, [this] { step(); });
            return;
        }
        finished_ = true;
        return;
    }
    QTimer::singleShot(0, [this] { step(); });
    if (!cover && actions_under_way_ > 0) return;

    ++actions_under_way_;
    if (cover && cover->objectName() == "MASSAGE_FORM") messages_ << cover->findChild<QLabel*>("LABEL")->text();
    if (auto* dialog = dynamic_cast<ui::Dialog*>(cover); dialog && (is_done || below(30) == 0)) {
        dialog->reject();
    } else if (cover && (is_done || qobject_cast<QFileDialog*>(cover))) {
        cover->close();
    } else {
        --steps_left_;
        act(cover ? *cover : *window_);
    }
    --actions_under_way_;
}

void Monkey::act(QWidget& window) {
    QWidget* focused = window.focusWidget() ? window.focusWidget() : &window;
    const int choice = window.objectName() == "MASSAGE_FORM" ? 0 : below(10);
    if (choice < 3) {
        click(window);
    } else if (choice < 6) {
        QTest::keyClick(focused, keys[below(std::size(keys))]);
    } else if (choice < 8) {
        const QPointer<QWidget> target{focused};
        for (const QChar character : texts[below(texts.size())]) {
            if (target) QTest::keyClick(target.data(), character.toLatin1());
        }
    } else {
        const auto function_key = static_cast<Qt::Key>(Qt::Key_F2 + below(10));
        QTest::keyClick(focused, function_key, below(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

void Monkey::click(QWidget& window) {
    QList<QWidget*> targets;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        QWidget* target = child->window() == &window ? clickable(child) : nullptr;
        // There are few tabs and lists among many edits, and most of the program lies behind them.
        const int weight = child->inherits("QTabBar") || target != child ? 8 : 1;
        if (target) targets << QList<QWidget*>(weight, target);
    }
    if (targets.isEmpty()) return;
    const QPointer<QWidget> target = targets[below(targets.size())];
    const QPoint point{below(std::clamp(target->width(), 1, 900)), below(std::clamp(target->height(), 1, 120))};
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    if (target && target->isVisible() && !target->inherits("QAbstractButton") && below(3) == 0) {
        QTest::mouseDClick(target, Qt::LeftButton, {}, point);
    }
}

}  // namespace test
