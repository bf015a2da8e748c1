#pragma once

#include <QString>

#include "sitesetup/first_rows.h"

namespace sitesetup {

/// Each holds all of the one before it.
enum class Contents { empty, sample, large };

struct Plan {
    QString folder;
    QString installed_programs;  ///< The folder that holds the executables.
    QString server_database;     ///< "host:path", as "NET.TXT" names it; empty for a file in the site's folder.
    Login database_account;      ///< The server's administrator, who is asked for only once and stored nowhere.
    Login administrator;
    Contents contents = Contents::empty;
};

/// Throws when the plan's database file exists already, so that nobody is asked for passwords in vain.
void refuse_existing_file(const Plan& plan);

/// Creates the database and the program folder, which becomes the working folder. A database that exists is a
/// `Failure`, and then nothing is changed.
void create_site(const Plan& plan);

}  // namespace sitesetup
