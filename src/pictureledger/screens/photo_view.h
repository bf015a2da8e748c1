#pragma once

#include <QImage>

#include "platform/ui/control.h"

namespace pictureledger {

/// A photo stretched over a fixed size, in a frame.
class PhotoView : public QWidget, public ui::Control {
public:
    PhotoView(const QString& name, QSize size);

    Event<> on_click;
    Event<> on_right_click;
    Event<> on_hover;

    const QImage& image() const { return image_; }
    void set_image(const QImage& image);
    void set_selected(bool selected);

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage image_;
    bool selected_ = false;
};

/// Whether a file is a JPEG picture that is whole and that fits the reader, as far as that can be seen without
/// decoding it; a `Failure` if not.
void check_photo(const QByteArray& file);
/// A JPEG file's picture, upright and no larger than the screen needs. Anything else is a `Failure`.
QImage decode_photo(const QByteArray& file);

}  // namespace pictureledger
