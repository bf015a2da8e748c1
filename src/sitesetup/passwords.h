#pragma once

#include <QString>

#include "sitesetup/first_rows.h"

namespace sitesetup {

/// Makes the site's program folder the working folder. A folder that holds no site is a `Failure`.
void enter_site(const QString& site_folder);

/// Writes the login that needs no staff row into the settings of the working folder, with only the salted hash of its
/// password.
void set_maintenance_login(const Login& login);

/// A `Failure` unless a current staff member has this login ID, in the database that the working folder uses: asked
/// before the password is typed, so that nobody types it twice for nothing.
void require_staff_login(const QString& id);

/// Stores a salted hash in place of the password of each current staff member with this login ID, in the database
/// that the working folder uses. An ID that no current staff member has is a `Failure`.
void set_staff_password(const Login& login);

}  // namespace sitesetup
