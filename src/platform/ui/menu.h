#pragma once

#include <QMenu>
#include <functional>

namespace ui {

/// A menu of the menu bar, or a context menu.
class Menu : public QMenu {
public:
    Menu(const QString& name, const QString& caption, QWidget* parent);

    /// An item without an action is shown disabled.
    QAction* add(const QString& name, const QString& caption, std::function<void()> action = {},
                 const QString& hint = {});
};

/// A menu in the menu bar of a window that has its layout already.
Menu& add_menu(QWidget& window, const QString& name, const QString& caption);

}  // namespace ui
