#include "platform/report/page_view.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/report/painting.h"
#include "platform/text/failure.h"

namespace report {
namespace {

constexpr QMargins desk_margins{16, 16, 16, 16};
constexpr QColor desk_color{0x80, 0x84, 0x88};
constexpr int scroll_step = 40;
constexpr double smallest_scale = 0.25;
constexpr double largest_scale = 3;

void set_extent(QScrollBar& bar, int content, int visible) {
    bar.setRange(0, std::max(0, content - visible));
    bar.setPageStep(visible);
    bar.setSingleStep(scroll_step);
}

}  // namespace

PageView::PageView(const Document& document, Zoom zoom) : document_{document}, fit_{zoom} {
    setFrameShape(QFrame::NoFrame);
    // A bar that came and went would change the width that the page is fitted to.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void PageView::show_page(int index) {
    index = std::clamp(index, 0, page_count() - 1);
    if (index == page_index_) return;
    page_index_ = index;
    verticalScrollBar()->setValue(0);
    refresh();
}

void PageView::fit(Zoom zoom) {
    fit_ = zoom;
    refresh();
}

void PageView::zoom_by(double factor) {
    fit_.reset();
    scale_ *= factor;
    refresh();
}

QSize PageView::page_size() const {
    return (document_.paper.size() * scale_).toSize();
}

void PageView::refresh() {
    const QSize visible = viewport()->size();
    if (fit_) {
        const QSize room = visible.shrunkBy(desk_margins);
        const QSizeF paper = document_.paper.size();
        scale_ = room.width() / paper.width();
        if (fit_ == Zoom::whole_page) scale_ = std::min(scale_, room.height() / paper.height());
    }
    scale_ = std::clamp(scale_, smallest_scale, largest_scale);
    const QSize desk = page_size().grownBy(desk_margins);
    set_extent(*horizontalScrollBar(), desk.width(), visible.width());
    set_extent(*verticalScrollBar(), desk.height(), visible.height());
    image_ = {};
    viewport()->update();
    if (on_change) on_change();
}

void PageView::render_page() {
    problem_.clear();
    try {
        image_ = page_image(document_, page_index_, scale_ * devicePixelRatioF());
        image_.setDevicePixelRatio(devicePixelRatioF());
    } catch (const Failure& failure) {
        // No dialog can open while painting, so the message takes the place of the page.
        problem_ = failure.message();
    }
}

void PageView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) render_page();
    const QRect visible = viewport()->rect();
    const QSize spare = visible.size() - page_size();
    const QPoint corner{std::max(desk_margins.left(), spare.width() / 2) - horizontalScrollBar()->value(),
                        std::max(desk_margins.top(), spare.height() / 2) - verticalScrollBar()->value()};
    QPainter painter{viewport()};
    painter.fillRect(visible, desk_color);
    painter.fillRect(QRect{corner + QPoint{3, 3}, page_size()}, desk_color.darker());
    painter.drawImage(corner, image_);
    painter.setPen(Qt::white);
    painter.drawText(visible, Qt::AlignCenter, problem_);
}

void PageView::resizeEvent(QResizeEvent*) {
    refresh();
}

/// Past the end of a page the wheel turns it.
void PageView::wheelEvent(QWheelEvent* event) {
    const int turn = event->angleDelta().y();
    const QScrollBar& bar = *verticalScrollBar();
    const bool at_end = bar.value() == (turn < 0 ? bar.maximum() : bar.minimum());
    if (!at_end || std::abs(turn) < QWheelEvent::DefaultDeltasPerStep) return QAbstractScrollArea::wheelEvent(event);
    show_page(page_index_ + (turn < 0 ? 1 : -1));
}

}  // namespace report
