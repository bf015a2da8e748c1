#pragma once

#include <QStringList>

// One line of a comma- or tab-separated file.
namespace text {

/// Blanks belong to the fields. A field that begins with a double quote runs to the closing one, and two quotes inside
/// it stand for one. A separator at the end is followed by an empty field; an empty line has no fields.
QStringList split_fields(QStringView line, QChar separator = u',');

enum class Quoting { never, when_needed, always };

QString join_fields(const QStringList& fields, QChar separator = u',', Quoting quoting = Quoting::always);

/// The text in double quotes, with those inside it doubled.
QString quoted(QString field);

}  // namespace text
