#pragma once

#include <QString>
#include <functional>

#include "platform/db/schema.h"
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

/// Throws for what can be known to be wrong before any password is asked, so that nobody types them in vain: a
/// database file that exists, a site whose NET.TXT names its database already, a program folder that cannot be made,
/// or a server named without its path. What a server holds is known only once its administrator's password is.
void refuse_before_passwords(const Plan& plan);

/// Creates the database and the program folder, which becomes the working folder. A database that exists is a
/// `Failure`, and then nothing is changed. A run that fails half way leaves nothing that it made: no database, no
/// account on the server, no folder. One on a server that is killed half way leaves a note in the program folder of
/// what it had begun, and the next run in the same folder undoes that first: it returns what it undid, for the user.
QString create_site(const Plan& plan);

/// One step of bringing a database up to this version, before it is taken.
struct UpgradeStep {
    int number;  ///< From 1.
    int count;
    db::Schema::Step step;
    qint64 rows = 0;  ///< Of the table, for an index, which reads them all.
};

/// Brings the shared database of the site whose program folder is the working folder up to this version, as
/// `database_account` (the server's administrator, asked for as by `create_site`; none for a file on this PC), and on
/// a server gives the site's own account its data rights on all of it. A table that the site's account made itself,
/// as the programs of earlier versions did, is made anew by the administrator, with its rows, so that the account
/// cannot change or drop it.
void upgrade_site(const Plan& plan, const std::function<void(const UpgradeStep&)>& before_each);

/// Whether the site's shared database is on a server, so that the upgrade needs the administrator's password.
bool site_is_on_server();

}  // namespace sitesetup
