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

/// A JPEG is decoded at a half, a quarter or an eighth of its size when that is enough; any other picture whole.
constexpr int least_jpeg_scale = 8;

/// Tries after the first, each at half the size before, down to the least that a JPEG decodes to.
constexpr int smaller_tries = 3;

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
    QSize wanted;
    for (int tried = 0; tried <= smaller_tries; ++tried) {
        QBuffer buffer;
        buffer.setData(file);
        QImageReader reader{&buffer};
        reader.setAutoTransform(true);
        if (tried == 0) {
            if (lies_sideways(reader)) limit.transpose();
            wanted = reader.size().boundedTo(limit).expandedTo({1, 1});
        }
        reader.setScaledSize(wanted);
        const QImage image = reader.read();
        if (!image.isNull()) return image;
        // Only a picture that is there may be too large for the reader at this size.
        if (reader.size().isEmpty()) break;
        wanted = (wanted / 2).expandedTo({1, 1});
    }
    throw unreadable();
}

bool fits_reader(const QByteArray& file) {
    QBuffer buffer;
    buffer.setData(file);
    const QImageReader reader{&buffer};
    return fits_reader(reader.size(), reader.format());
}

bool fits_reader(QSize size, const QByteArray& format) {
    if (size.isEmpty()) return false;
    const int scale = format == "jpeg" ? least_jpeg_scale : 1;
    // As the reader counts what it would hold: four bytes a pixel.
    const qint64 bytes = qint64{(size.width() + scale - 1) / scale} * ((size.height() + scale - 1) / scale) * 4;
    return bytes <= qint64{QImageReader::allocationLimit()} << 20;
}

}  // namespace report
