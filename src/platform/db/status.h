#pragma once

#include <ibase.h>

#include <QStringList>

#include "platform/db/error.h"

namespace db {

/// The outcome of a call to the client library.
class Status {
public:
    operator ISC_STATUS*() { return vector_; }

    bool failed() const { return vector_[0] == isc_arg_gds && vector_[1] != 0; }
    bool has(ISC_STATUS code) const;

    /// The failure of a statement, for the user.
    Error error() const;
    /// The failure to open the database at `location`, on `server` unless it is empty. `named_in` is the file that
    /// gives the location, if one does: a missing database is looked for there.
    Error connection_error(const QString& location, const QString& server = {}, const QString& named_in = {}) const;
    /// The failure to create the database at `location`, on `server` unless it is empty.
    Error creation_error(const QString& location, const QString& server = {}, const QString& named_in = {}) const;

private:
    /// The texts that come with a code.
    QStringList arguments(ISC_STATUS code) const;
    /// The engine's own words, for whoever is called to help.
    QString details() const;
    /// The system's error number that the engine passes on, as for a file that it could not write; 0 for none.
    int system_error() const;

    ISC_STATUS_ARRAY vector_{};
};

/// The connection was lost, and with it everything that the step had written.
Error lost_connection();
/// The connection was lost once a commit was sent, and the database cannot yet tell whether it is stored; `cause` is
/// what the database said last.
Error unsettled_commit(const Error& cause);

}  // namespace db
