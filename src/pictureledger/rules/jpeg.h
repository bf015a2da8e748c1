#pragma once

#include <QByteArrayView>

namespace pictureledger {

/// Whether a JPEG file is there to its end of image: every segment whole, and the marker that ends the image after the
/// last scan. A file cut short, even one whose embedded thumbnail is whole, is not; what follows the end (the
/// trailers of some cameras) does not count.
bool is_whole_jpeg(QByteArrayView file);

}  // namespace pictureledger
