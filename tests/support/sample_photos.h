#pragma once

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

// Photos for the tests and benchmarks of the photo ledger.
namespace test {

/// Small, of one colour.
inline QByteArray plain_photo(const QColor& colour) {
    QImage image{64, 48, QImage::Format_RGB32};
    image.fill(colour);
    QBuffer file;
    image.save(&file, "JPEG");
    return file.data();
}

/// As a camera writes one: with enough grain to weigh what a camera's file does, and with a thumbnail, a whole JPEG
/// of its own, in its first segment.
inline QByteArray camera_photo(QSize size) {
    QImage image{size, QImage::Format_RGB32};
    QRandomGenerator grain{1};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x * 200 / size.width() + grain.bounded(24), y * 190 / size.height(), 128));
        }
    }
    QBuffer file;
    image.save(&file, "JPEG", 92);
    const QByteArray exif = QByteArray{"Exif\0\0", 6} + plain_photo(Qt::gray);
    const auto length = static_cast<int>(exif.size() + 2);
    return QByteArray{file.data()}.insert(2, QByteArray{"\xFF\xE1"} + char(length >> 8) + char(length & 0xFF) + exif);
}

/// Where a JPEG's frame head begins, at its marker; the precision, height, width and components follow its length.
inline qsizetype frame_head(const QByteArray& file) {
    for (qsizetype at = 2; at + 9 < file.size();) {
        const auto marker = static_cast<unsigned char>(file[at + 1]);
        if (marker == 0xC0 || marker == 0xC2) return at;
        at += 2 + (static_cast<unsigned char>(file[at + 2]) << 8 | static_cast<unsigned char>(file[at + 3]));
    }
    return -1;
}

/// A small photo whose head claims `size`: the reader believes it until it decodes, which is how a photo of too many
/// megapixels meets the program without the memory that a real one would take.
inline QByteArray photo_claiming(QSize size) {
    QByteArray file = plain_photo(Qt::darkGreen);
    if (const qsizetype at = frame_head(file); at >= 0) {
        file[at + 5] = char(size.height() >> 8);
        file[at + 6] = char(size.height() & 0xFF);
        file[at + 7] = char(size.width() >> 8);
        file[at + 8] = char(size.width() & 0xFF);
    }
    return file;
}

/// Whole, with a head that the reader tells its size from, but one byte of which names a quantization table that
/// the file lacks for its first component: its image cannot be decoded.
inline QByteArray undecodable_photo() {
    QByteArray file = plain_photo(Qt::darkRed);
    if (const qsizetype at = frame_head(file); at >= 0) file[at + 12] = 3;
    return file;
}

}  // namespace test
