#pragma once

#include <QString>
#include <stdexcept>

/// An action that could not be done, with a message for the user. It ends the action, and the program shows it.
/// The details, when there are any, are what a program below us said in its own words, for whoever is called to help.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message, QString details = {})
        : std::runtime_error{message.toStdString()}, details_{std::move(details)} {}

    QString message() const { return QString::fromUtf8(what()); }
    const QString& details() const { return details_; }

private:
    QString details_;
};
