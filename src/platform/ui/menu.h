#pragma once

#include <QMenu>
#include <functional>

namespace ui {

/// A menu of the menu bar, a submenu, or a context menu.
class Menu : public QMenu {
public:
    Menu(const QString& name, const QString& caption, QWidget* parent);

    /// An item without an action is shown disabled.
    QAction* add(const QString& name, const QString& caption, std::function<void()> action = {},
                 const QString& hint = {});
    Menu& add_submenu(const QString& name, const QString& caption);

    /// Opens on a right click on `widget`, in place of its own menu.
    void attach_to(QWidget* widget);
};

/// A menu in the menu bar of a window that has its layout already.
Menu& add_menu(QWidget& window, const QString& name, const QString& caption);

}  // namespace ui
