#include "estimating/screens/desk.h"

#include <QScopeGuard>

namespace estimating {

void Desk::with_progress(const std::function<void(const Progress&)>& action) {
    const auto hide = qScopeGuard([this] { progress_bar->hide(); });
    progress_bar->set_progress(0, 1);
    progress_bar->show();
    action([this](qsizetype done, qsizetype total) { progress_bar->set_progress(done, total); });
}

}  // namespace estimating
