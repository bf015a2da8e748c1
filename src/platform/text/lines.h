#pragma once

#include <QByteArray>
#include <QStringList>

// The contents of a text file.
namespace text {

/// The text of a file that a person wrote or picked, in the code it was saved in: as its byte-order mark says, else in
/// UTF-8 where it is valid UTF-8 beyond ASCII, else in the code page. One valid in none of them, as one cut inside a
/// character or one that is no text, is a Failure that names `file`, never a text garbled. An end-of-file byte at
/// the end is dropped.
QString decode_file(QByteArrayView bytes, const QString& file);

/// A text of one line, as a field of one line holds it: each line end and each tab is one blank, but those that end
/// the text are dropped, as a spreadsheet ends each cell that it copies.
QString one_line(QString text);

/// Lines end with CR LF, LF or CR; the last one needs no end.
QStringList split_lines(QStringView text);

/// Every line, the last one too, ends with CR LF.
QString join_lines(const QStringList& lines);

}  // namespace text
