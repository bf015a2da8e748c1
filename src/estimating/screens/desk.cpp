#include "estimating/screens/desk.h"

#include <QScopeGuard>
#include <utility>

namespace estimating {

void Desk::with_progress(const std::function<void(const Progress&)>& action) {
    const auto hide = qScopeGuard([this] { progress_bar->hide(); });
    progress_bar->set_progress(0, 1);
    progress_bar->show();
    // Each repaint of the bar costs about a millisecond, and a few dozen steps are enough to be seen moving.
    constexpr qsizetype steps = 25;
    action([this, shown = qsizetype{0}](qsizetype done, qsizetype total) mutable {
        const qsizetype step = total > 0 ? done * steps / total : 0;
        if (std::exchange(shown, step) != step) progress_bar->set_progress(done, total);
    });
}

}  // namespace estimating
