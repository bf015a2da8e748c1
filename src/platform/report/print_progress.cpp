#include "platform/report/print_progress.h"

#include "platform/ui/lasting.h"
#include "platform/ui/progress_window.h"

namespace report {
namespace {

/// From this many pages the window shows from the start; a few pages of text are done before it could be read.
constexpr qsizetype many_pages = 10;
/// A print foreseen to take longer than this shows the window after the page that foretells it.
constexpr qint64 noticeable_ms = 300;

/// Made at first use and kept.
ui::ProgressWindow& window() {
    struct PrintWindow : ui::ProgressWindow {
        PrintWindow() : ProgressWindow{"print_progress", "印刷"} {}
    };
    return ui::lasting<PrintWindow>();
}

}  // namespace

PrintProgress::PrintProgress(const QString& caption, qsizetype pages) : caption_{caption} {
    started_.start();
    if (pages > many_pages) appear();
}

PrintProgress::~PrintProgress() {
    if (shown_) window().hide();
}

PageProgress PrintProgress::counter() {
    return [this](qsizetype painted, qsizetype pages) { count(painted, pages); };
}

void PrintProgress::count(qsizetype painted, qsizetype pages) {
    if (!shown_ && painted < pages && started_.elapsed() * pages / painted > noticeable_ms) appear();
    if (shown_) window().bar().set_progress(painted, pages);
}

void PrintProgress::appear() {
    shown_ = true;
    window().appear(caption_);
}

}  // namespace report
