#pragma once

#include <QByteArray>
#include <QStringList>

// The contents of a text file.
namespace text {

/// Code page 932, unless a byte-order mark selects UTF-8 or UTF-16. An end-of-file byte at the end is dropped.
QString decode_file(QByteArrayView bytes);

/// Lines end with CR LF, LF or CR; the last one needs no end.
QStringList split_lines(QStringView text);

/// Every line, the last one too, ends with CR LF.
QString join_lines(const QStringList& lines);

}  // namespace text
