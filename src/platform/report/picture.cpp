#include "platform/report/picture.h"

#include <QBuffer>
#include <QImageReader>

#include "platform/text/failure.h"

namespace report {
namespace {

Failure unreadable() {
    return Failure{"印刷する画像を読み込めません。"};
}

bool lies_sideways(const QImageReader& reader) {
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

}  // namespace

QSize picture_size(const QByteArray& file) {
    QBuffer buffer;
    buffer.setData(file);
    const QImageReader reader{&buffer};
    const QSize size = reader.size();
    if (size.isEmpty()) throw unreadable();
    return lies_sideways(reader) ? size.transposed() : size;
}

QImage read_picture(const QByteArray& file, QSize limit) {
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader{&buffer};
    reader.setAutoTransform(true);
    if (lies_sideways(reader)) limit.transpose();
    reader.setScaledSize(reader.size().boundedTo(limit).expandedTo({1, 1}));
    const QImage image = reader.read();
    if (image.isNull()) throw unreadable();
    return image;
}

}  // namespace report
