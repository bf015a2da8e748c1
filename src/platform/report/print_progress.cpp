#include "platform/report/print_progress.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include "platform/ui/busy.h"
#include "platform/ui/dialog.h"
#include "platform/ui/label.h"
#include "platform/ui/lasting.h"
#include "platform/ui/layout.h"
#include "platform/ui/look.h"

namespace report {
namespace {

/// From this many pages the window shows from the start; a few pages of text are done before it could be read.
constexpr qsizetype many_pages = 10;
/// A print foreseen to take longer than this shows the window after the page that foretells it.
constexpr qint64 noticeable_ms = 300;
/// How long the window may wait for the screen to show it before painting goes on regardless.
constexpr int appearing_ms = 200;

/// It takes neither the focus nor a key: nothing but painting runs while it shows.
class ProgressWindow : public ui::Dialog {
public:
    ProgressWindow() : Dialog{"print_progress", "印刷"} {
        setWindowModality(Qt::NonModal);
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        bar_->setMinimumWidth(320);
        ui::layout::Column{caption_, bar_}.spacing(12).fill(this, 16);
        ui::give_frame(*this);  // it stands over a page like a message
    }

    ui::ProgressBar& bar() { return *bar_; }

    void appear(const QString& caption) {
        caption_->set_text(caption);
        bar_->setValue(0);
        bar_->show();
        adjustSize();
        QWidget* owner = ui::front_window();
        const QPoint centre = owner ? owner->frameGeometry().center() : screen()->availableGeometry().center();
        move(centre - rect().center());
        create();
        windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
        show();
        // The screen maps a new window only when asked through the event queue; keys and clicks stay queued.
        QElapsedTimer waited;
        waited.start();
        while (!windowHandle()->isExposed() && !waited.hasExpired(appearing_ms)) {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        }
        repaint();
    }

private:
    ui::Label* caption_ = new ui::Label{"caption"};
    ui::ProgressBar* bar_ = new ui::ProgressBar{"ProgressBar1"};
};

/// Made at first use and kept.
ProgressWindow& window() {
    return ui::lasting<ProgressWindow>();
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
