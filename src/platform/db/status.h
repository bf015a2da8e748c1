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

private:
    /// The texts that come with a code.
    QStringList arguments(ISC_STATUS code) const;
    /// The engine's own words, for whoever is called to help.
    QString details() const;

    ISC_STATUS_ARRAY vector_{};
};

Error lost_connection();

}  // namespace db
