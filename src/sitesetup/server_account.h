#pragma once

#include <QStringList>
#include <functional>

#include "platform/db/connection.h"
#include "sitesetup/first_rows.h"

namespace sitesetup {

/// Each user object of one kind in the catalogue, as `RDB$GENERATORS` and `RDB$GENERATOR_NAME`.
QStringList user_objects(db::Connection& shared, const QString& table, const QString& column);

/// Creates the site's own account on the server of `shared`, which must be attached as the owner of its database, with
/// a new random password and the rights of `grant_data_rights`. The name is "HOLVENTA", or "HOLVENTA2" and so on when
/// the server has that already.
/// `before_creating` learns the name first, so that a run that is killed meanwhile can be undone.
Login create_site_account(db::Connection& shared, const std::function<void(const QString& name)>& before_creating);

/// Gives the account the data rights alone, on everything that the database holds: it may read and write every table,
/// draw from every generator and run every procedure, but change no table, index or generator, nor touch the accounts.
/// Whatever else it held, as the schema rights of an earlier version, is taken back.
void grant_data_rights(db::Connection& shared, const QString& account);

/// For a site that could not be made: the account goes again. An account that does not exist is no error.
void drop_site_account(db::Connection& shared, const QString& account);

}  // namespace sitesetup
