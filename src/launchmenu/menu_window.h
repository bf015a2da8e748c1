#pragma once

#include "platform/ui/buttons.h"
#include "platform/ui/window.h"

namespace launchmenu {

/// The column of buttons from which the office starts its programs. Closing it logs the user out.
class MenuWindow : public ui::Window {
public:
    MenuWindow();

protected:
    bool eventFilter(QObject* button, QEvent* event) override;

private:
    ui::Button* make_button(const QString& name, const QString& caption, const QString& hint,
                            std::function<void()> action);
};

}  // namespace launchmenu
