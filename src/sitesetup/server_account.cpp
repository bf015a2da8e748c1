#include "sitesetup/server_account.h"

#include <QStringList>

#include "platform/db/schema.h"
#include "platform/system/password.h"

namespace sitesetup {
namespace {

bool account_exists(db::Connection& shared, const QString& account) {
    return shared.first("select 1 from SEC$USERS where SEC$USER_NAME = :NAME", {{"NAME", account}}).has_value();
}

QString free_account_name(db::Connection& shared) {
    for (int number = 1;; ++number) {
        const QString name = "HOLVENTA" + (number == 1 ? QString{} : QString::number(number));
        if (!account_exists(shared, name)) return name;
    }
}

QString quoted(const QString& name) {
    return '"' + QString{name}.replace('"', "\"\"") + '"';
}

}  // namespace

QStringList user_objects(db::Connection& shared, const QString& table, const QString& column) {
    QStringList names;
    for (const db::Row& row : shared.rows(
             QString{"select trim(%2) as NAME from %1 where coalesce(RDB$SYSTEM_FLAG, 0) = 0"}.arg(table, column))) {
        names << row["NAME"].text();
    }
    return names;
}

Login create_site_account(db::Connection& shared, const std::function<void(const QString& name)>& before_creating) {
    const Login account{free_account_name(shared), sys::random_password()};
    before_creating(account.id);
    // Both are ours and plain letters and digits; an account statement takes no parameters.
    db::run_script(shared, "create user " + account.id + " password '" + account.password + "';");
    try {
        grant_data_rights(shared, account.id);
    } catch (...) {
        drop_site_account(shared, account.id);
        throw;
    }
    return account;
}

void grant_data_rights(db::Connection& shared, const QString& account) {
    // The name comes from the settings of the site, so it is quoted as a name, never spliced in as SQL.
    const QString user = " user " + quoted(account) + ';';
    QStringList grants{"revoke all on all from" + user};
    for (const QString& table : user_objects(shared, "RDB$RELATIONS", "RDB$RELATION_NAME"))
        grants << "grant select, insert, update, delete on " + quoted(table) + " to" + user;
    for (const QString& generator : user_objects(shared, "RDB$GENERATORS", "RDB$GENERATOR_NAME"))
        grants << "grant usage on generator " + quoted(generator) + " to" + user;
    for (const QString& procedure : user_objects(shared, "RDB$PROCEDURES", "RDB$PROCEDURE_NAME"))
        grants << "grant execute on procedure " + quoted(procedure) + " to" + user;
    db::run_script(shared, grants.join('\n'));
}

void drop_site_account(db::Connection& shared, const QString& account) {
    if (account_exists(shared, account)) db::run_script(shared, "drop user " + quoted(account) + ';');
}

}  // namespace sitesetup
