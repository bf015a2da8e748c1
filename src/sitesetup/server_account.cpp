#include "sitesetup/server_account.h"

#include <QStringList>

#include "platform/db/schema.h"
#include "platform/system/password.h"

namespace sitesetup {
namespace {

QString free_account_name(db::Connection& shared) {
    for (int number = 1;; ++number) {
        const QString name = "HOLVENTA" + (number == 1 ? QString{} : QString::number(number));
        if (!shared.first("select 1 from SEC$USERS where SEC$USER_NAME = :NAME", {{"NAME", name}})) return name;
    }
}

QString quoted(const QString& name) {
    return '"' + QString{name}.replace('"', "\"\"") + '"';
}

/// Each user object of one kind in the catalogue.
QStringList names_in(db::Connection& shared, const QString& table, const QString& column) {
    QStringList names;
    for (const db::Row& row : shared.rows(
             QString{"select trim(%2) as NAME from %1 where coalesce(RDB$SYSTEM_FLAG, 0) = 0"}.arg(table, column))) {
        names << row["NAME"].text();
    }
    return names;
}

/// The schema steps that every program runs at its start need the three rights on the database.
QStringList grants_to(db::Connection& shared, const QString& account) {
    QStringList grants{"grant create table", "grant alter any table", "grant create generator"};
    for (const QString& table : names_in(shared, "RDB$RELATIONS", "RDB$RELATION_NAME"))
        grants << "grant select, insert, update, delete, references on " + quoted(table);
    for (const QString& generator : names_in(shared, "RDB$GENERATORS", "RDB$GENERATOR_NAME"))
        grants << "grant usage on generator " + quoted(generator);
    for (const QString& procedure : names_in(shared, "RDB$PROCEDURES", "RDB$PROCEDURE_NAME"))
        grants << "grant execute on procedure " + quoted(procedure);
    for (QString& grant : grants) grant += " to user " + account + ';';
    return grants;
}

}  // namespace

Login create_site_account(db::Connection& shared) {
    const Login account{free_account_name(shared), sys::random_password()};
    // Both are ours and plain letters and digits; an account statement takes no parameters.
    db::run_script(shared, "create user " + account.id + " password '" + account.password + "';\n" +
                               grants_to(shared, account.id).join('\n'));
    return account;
}

}  // namespace sitesetup
