#include "platform/ui/errors.h"

#include "platform/text/failure.h"
#include "platform/ui/messages.h"

namespace ui {

bool guarded(const std::function<void()>& action) {
    QString message;
    QString details;
    try {
        action();
        return true;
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
