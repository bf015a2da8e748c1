#include "platform/ui/errors.h"

#include "platform/text/stored_text.h"
#include "platform/ui/control.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace ui {

bool guarded(const std::function<void()>& action) {
    QString message;
    QString details;
    try {
        action();
        return true;
    } catch (const text::Refusal& refusal) {
        message = refusal.message();
        if (QWidget* window = front_window()) {
            if (Control* control = Control::of(window->findChild<QWidget*>(refusal.control()))) control->set_focus();
        }
    } catch (const Failure& failure) {
        message = failure.message();
        details = failure.details();
    } catch (const std::exception& error) {
        message = "予期しないエラーが発生しました。";
        details = QString::fromUtf8(error.what());
    }
    show_failure(message, details);
    return false;
}

}  // namespace ui
