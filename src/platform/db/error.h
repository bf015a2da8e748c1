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

/// The words with which a failure tells that nothing of its step was written.
inline const QString nothing_registered = QStringLiteral("この操作の内容は何も登録されていません。");

/// The failure of a step that had stored a part of its work in transactions of its own before it: `what_stands` says
/// what of it is stored and what is not, in place of the words that nothing is.
inline Error with_part_registered(const Error& error, const QString& what_stands) {
    return {error.kind(), QString{error.message()}.replace(nothing_registered, what_stands), error.details()};
}

}  // namespace db
