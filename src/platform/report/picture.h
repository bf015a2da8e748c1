#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace report {

// Both turn a photo upright as its camera noted, and throw a `Failure` for bytes that are no image.

QSize picture_size(const QByteArray& file);

/// Decodes no more pixels than fit `limit`.
QImage read_picture(const QByteArray& file, QSize limit);

}  // namespace report
