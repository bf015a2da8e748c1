#pragma once

#include <QDateTime>
#include <QString>
#include <ostream>

// How a failed expectation shows Qt's values. Every test gets these through the precompiled header.

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << "bytes " << bytes.toPercentEncoding(" ,\"").toStdString();
}

inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << "date " << date.toString(Qt::ISODate).toStdString();
}

inline void PrintTo(const QDateTime& moment, std::ostream* out) {
    *out << "moment " << moment.toString(Qt::ISODate).toStdString();
}
