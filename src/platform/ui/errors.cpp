#include "platform/ui/errors.h"

#include <vector>

#include "platform/text/stored_text.h"
#include "platform/ui/control.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

/// A refused field on a page that does not show brings up its page, and the pages around that one, first.
void take_focus_to(QWidget* field) {
    std::vector<Page*> pages;
    for (QWidget* level = field; level; level = level->parentWidget()) {
        if (auto* page = dynamic_cast<Page*>(level)) pages.push_back(page);
    }
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) (*page)->activate();
    if (Control* control = Control::of(field)) control->set_focus();
}

}  // namespace

bool guarded(const std::function<void()>& action) {
    QString message;
    QString details;
    try {
        action();
        return true;
    } catch (const text::Refusal& refusal) {
        message = refusal.message();
        if (QWidget* window = front_window()) {
            if (QWidget* field = window->findChild<QWidget*>(refusal.control())) guarded([&] { take_focus_to(field); });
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
