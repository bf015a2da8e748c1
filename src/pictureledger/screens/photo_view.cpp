#include "pictureledger/screens/photo_view.h"

#include <QPainter>

#include "pictureledger/rules/jpeg.h"
#include "platform/report/picture.h"
#include "platform/text/failure.h"
#include "platform/ui/colors.h"
#include "platform/ui/errors.h"

namespace pictureledger {

PhotoView::PhotoView(const QString& name, QSize size) : Control{this, name} {
    setFixedSize(size + QSize{2, 2});
}

void PhotoView::set_image(const QImage& image) {
    image_ = image;
    update();
}

void PhotoView::set_selected(bool selected) {
    selected_ = selected;
    update();
}

void PhotoView::paintEvent(QPaintEvent*) {
    QPainter painter{this};
    painter.fillRect(rect(), ui::colors::window);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect().adjusted(1, 1, -1, -1), image_);
    painter.setPen(selected_ ? ui::colors::red : ui::colors::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PhotoView::enterEvent(QEnterEvent*) {
    ui::guarded([this] { on_hover(); });
}

void PhotoView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) ui::guarded([this] { on_click(); });
    if (event->button() == Qt::RightButton) ui::guarded([this] { on_right_click(); });
}

void PhotoView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) ui::guarded([this] { on_double_click(); });
}

namespace {

const Failure damaged{"写真を読み込めません。ファイルが壊れています。"};

}  // namespace

void check_photo(const QByteArray& file) {
    if (!file.startsWith("\xFF\xD8")) throw Failure{"JPGファイルの画像以外は取込出来ません。"};
    // The reader makes a grey picture of what is missing, which would then be registered as the photo.
    if (!is_whole_jpeg(file)) throw damaged;
    QSize size;
    try {
        size = report::picture_size(file);
    } catch (const Failure&) {
        throw damaged;  // the layer's own message speaks of printing
    }
    if (!report::fits_reader(size, "jpeg")) throw Failure{"写真の画素数が多すぎて読み込めません。"};
}

QImage decode_photo(const QByteArray& file) {
    check_photo(file);
    try {
        return report::read_picture(file, {404, 404});
    } catch (const Failure&) {
        throw damaged;
    }
}

}  // namespace pictureledger
