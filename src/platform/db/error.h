#pragma once

#include "platform/text/failure.h"

namespace db {

/// A failure of the database, worded in Japanese for the user. It never holds a password.
class Error : public Failure {
public:
    enum class Kind { other, cannot_connect, lost_connection, conflict, duplicate_key, text_too_long, bad_character };

    Error(Kind kind, const QString& message) : Failure{message}, kind_{kind} {}

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace db
