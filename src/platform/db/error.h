#pragma once

#include "platform/text/failure.h"

namespace db {

/// A failure of the database, worded in Japanese for the user, with the engine's own words as its details. It never
/// holds a password.
class Error : public Failure {
public:
    enum class Kind {
        other,
        cannot_connect,      ///< The database cannot be used from here.
        refused_login,       ///< The database refused the account or its password.
        server_unreachable,  ///< No answer from the server or its host.
        no_database,         ///< The database file is missing or cannot be opened.
        lost_connection,
        /// The connection was lost once a commit was sent, and the database cannot yet be asked whether it is done.
        unsettled,
        conflict,  ///< Another user holds or has just changed the same rows.
        duplicate_key,
        text_too_long,
        bad_character,
        overflow,         ///< A number too large for its column, or a calculation that has no result.
        outdated_schema,  ///< The database lacks what this version needs, and the account may not add it.
    };

    Error(Kind kind, const QString& message, const QString& details = {}) : Failure{message, details}, kind_{kind} {}

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace db
