#include "platform/ui/menu.h"

#include <QLayout>
#include <QMenuBar>

#include "platform/ui/errors.h"

namespace ui {

Menu::Menu(const QString& name, const QString& caption, QWidget* parent) : QMenu{caption, parent} {
    setObjectName(name);
    setToolTipsVisible(true);
}

QAction* Menu::add(const QString& name, const QString& caption, std::function<void()> action, const QString& hint) {
    QAction* item = addAction(caption);
    item->setObjectName(name);
    item->setToolTip(hint);
    item->setEnabled(action != nullptr);
    if (action) connect(item, &QAction::triggered, this, [action = std::move(action)] { guarded(action); });
    return item;
}

Menu& add_menu(QWidget& window, const QString& name, const QString& caption) {
    auto* bar = qobject_cast<QMenuBar*>(window.layout()->menuBar());
    if (!bar) {
        bar = new QMenuBar;
        bar->setNativeMenuBar(false);
        window.layout()->setMenuBar(bar);
    }
    auto* menu = new Menu{name, caption, bar};
    bar->addMenu(menu);
    return *menu;
}

}  // namespace ui
