#include "platform/ui/errors.h"

#include "platform/text/failure.h"
#include "platform/ui/messages.h"

namespace ui {

bool guarded(const std::function<void()>& action) {
    QString message;
    try {
        action();
        return true;
    } catch (const Failure& failure) {
        message = failure.message();
    } catch (const std::exception& error) {
        message = "予期しないエラーが発生しました。\n" + QString::fromUtf8(error.what());
    }
    show_error(message);
    return false;
}

}  // namespace ui
