#include "estimating/screens/desk.h"

namespace estimating {

void Desk::with_progress(const std::function<void(const Progress&)>& action) {
    const ui::ShownProgress shown{*progress_bar};
    action([this](qsizetype done, qsizetype total) { progress_bar->set_progress(done, total); });
}

}  // namespace estimating
