#include "platform/ui/progress_window.h"

#include <QScreen>
#include <QWindow>

#include "platform/ui/layout.h"
#include "platform/ui/look.h"

namespace ui {

ProgressWindow::ProgressWindow(const QString& name, const QString& title) : Dialog{name, title} {
    setWindowModality(Qt::NonModal);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    bar_->setMinimumWidth(320);
    layout::Column{caption_, bar_}.spacing(12).fill(this, 16);
    give_frame(*this);  // it stands over a page like a message
}

void ProgressWindow::appear(const QString& caption) {
    caption_->set_text(caption);
    bar_->restart();
    bar_->show();
    adjustSize();
    QWidget* owner = front_window();
    const QPoint centre = owner ? owner->frameGeometry().center() : screen()->availableGeometry().center();
    move(centre - rect().center());
    create();
    windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
    show_painted(*this);
}

void ProgressWindow::set_caption(const QString& caption) {
    caption_->set_text(caption);
    adjustSize();
    caption_->repaint();
}

}  // namespace ui
