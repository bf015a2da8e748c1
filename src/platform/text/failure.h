#pragma once

#include <QString>
#include <stdexcept>

/// An action that could not be done, with a message for the user. It ends the action, and the program shows it.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message) : std::runtime_error{message.toStdString()} {}

    QString message() const { return QString::fromUtf8(what()); }
};
