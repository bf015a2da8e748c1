#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace report {

// Both turn a photo upright as its camera noted, and throw a `Failure` for bytes that are no image.

QSize picture_size(const QByteArray& file);

/// Decodes no more pixels than fit `limit`. A picture that the reader could not hold at that size, as a photo of
/// many megapixels on a page of fine resolution, comes at a smaller one.
QImage read_picture(const QByteArray& file, QSize limit);

/// Whether the reader can hold the picture at all, at the least size that it decodes its format to: one of too many
/// pixels cannot be shown or printed at any size. No pixel is decoded.
bool fits_reader(const QByteArray& file);
/// The same for a picture of this size and format ("jpeg", "png" ...), as its head tells them.
bool fits_reader(QSize size, const QByteArray& format);

}  // namespace report
