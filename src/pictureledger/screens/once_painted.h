#pragma once

#include <QObject>
#include <functional>

#include "platform/ui/window.h"

namespace pictureledger {

/// Runs an action once its window has been painted for the first time, so that the bar that the action shows is seen
/// over the window, not before it. A key or click of the user that comes sooner runs the action first, since it must
/// find the action done. A window closed before then drops the action. It removes itself once the action has run.
class OncePainted : public QObject {
public:
    OncePainted(ui::Window& window, std::function<void()> action);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void run();

    ui::Window& window_;
    std::function<void()> action_;
    bool painted_ = false;
};

}  // namespace pictureledger
