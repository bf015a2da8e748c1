#include "sitesetup/site.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <optional>

#include "common/store/shared_schema.h"
#include "platform/db/schema.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/settings.h"
#include "platform/text/failure.h"
#include "sitesetup/large.h"
#include "sitesetup/programs.h"
#include "sitesetup/sample/sample.h"
#include "sitesetup/scripts.h"
#include "sitesetup/server_account.h"

namespace sitesetup {
namespace {

QString database_file(const Plan& plan) {
    return sys::resolve(QDir{plan.folder}.absoluteFilePath("HOLVENTA.FDB"));
}

Failure already_there(const QString& database) {
    return Failure{"データベースが既にあります。上書きはしません。\n" + database};
}

void fill(db::Connection& shared, const Plan& plan) {
    db::run_script(shared, common::shared_schema_script());
    add_first_rows(shared, plan.administrator);
    if (plan.contents >= Contents::sample) add_sample(shared);
    if (plan.contents >= Contents::large) add_large(shared);
}

/// The first of the folders of `path` that do not exist yet, which goes again when the site cannot be made.
QString first_missing_folder(const QString& path) {
    QString missing;
    for (QString folder = QDir::cleanPath(path); !QFileInfo::exists(folder); folder = QFileInfo{folder}.path())
        missing = folder;
    return missing;
}

void enter_program_folder(const QString& folder) {
    sys::make_folder_path(folder);
    if (!QDir::setCurrent(folder)) throw Failure{"フォルダーを開けません。\n" + folder};
}

/// Under another name until it is complete: half a database would block the next attempt.
void create_file(const QString& file, const Plan& plan) {
    const QString unfinished = file + ".new";
    sys::remove_file(unfinished);
    const auto clean_up = qScopeGuard([&] { QFile::remove(unfinished); });
    {
        db::Connection shared{{.path = unfinished}, db::Connection::IfMissing::create};
        fill(shared, plan);
    }
    if (!QFile::rename(unfinished, file)) throw Failure{"データベースを作成できません。\n" + file};
}

/// A database that was there before, empty, is left as empty as it was: it had no table, and the generators that it
/// had stay. Its indexes go with the tables.
void empty_again(db::Connection& shared, const QStringList& generators_before) {
    for (const QString& table : user_objects(shared, "RDB$RELATIONS", "RDB$RELATION_NAME"))
        db::drop_table(shared, table);
    QStringList drops;
    for (const QString& generator : user_objects(shared, "RDB$GENERATORS", "RDB$GENERATOR_NAME")) {
        if (!generators_before.contains(generator)) drops << "drop generator \"" + generator + "\";";
    }
    if (!drops.isEmpty()) db::run_script(shared, drops.join('\n'));
}

void create_on_server(const Plan& plan) {
    const auto& [user, password] = plan.database_account;
    const db::Address address = db::Address::parse(plan.server_database, user, password);
    if (address.server.isEmpty()) throw Failure{"サーバーは「サーバー名:パス」の形で指定してください。"};

    db::Address owner = address;
    owner.owns_schema = true;
    bool created = false;
    std::optional<db::Connection> shared{std::in_place, owner};
    try {
        shared->connect();
    } catch (const db::Error& error) {
        if (error.kind() != db::Error::Kind::no_database) throw;
        shared.emplace(owner, db::Connection::IfMissing::create);
        shared->connect();
        created = true;
    }
    if (shared->first("select 1 from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0")) {
        throw already_there(plan.server_database);
    }

    const QStringList generators_before = user_objects(*shared, "RDB$GENERATORS", "RDB$GENERATOR_NAME");
    Login account;
    auto undo = qScopeGuard([&] {
        sys::remove_file("NET.TXT");
        try {
            if (!account.id.isEmpty()) drop_site_account(*shared, account.id);
            if (created) {
                shared->drop_database();
            } else {
                empty_again(*shared, generators_before);
            }
        } catch (const db::Error&) {
            // A server that went away keeps what it has; the next run says that the database exists.
        }
    });
    fill(*shared, plan);
    // The administrator's password stays with the administrator: every PC holds the site's own account.
    account = create_site_account(*shared);

    sys::write_lines("NET.TXT", {plan.server_database, address.server});
    sys::set_setting("database_user", account.id);
    sys::set_setting("database_password", account.password);
    undo.dismiss();
}

}  // namespace

void refuse_existing_file(const Plan& plan) {
    if (QFileInfo::exists(database_file(plan))) throw already_there(database_file(plan));
}

void create_site(const Plan& plan) {
    refuse_existing_file(plan);
    const QString file = database_file(plan);
    const QString program_folder = QDir{plan.folder}.absoluteFilePath("exe");
    const QString made_folder = first_missing_folder(program_folder);
    const QString previous_folder = QDir::currentPath();
    auto undo = qScopeGuard([&] {
        if (made_folder.isEmpty()) return;
        QDir::setCurrent(previous_folder);
        QDir{made_folder}.removeRecursively();
    });
    enter_program_folder(program_folder);
    if (sys::file_length("NET.TXT") > 0) throw already_there(sys::resolve("NET.TXT"));

    link_programs(plan.installed_programs, sys::program_folder());
    if (plan.server_database.isEmpty()) {
        create_file(file, plan);
    } else {
        create_on_server(plan);
    }
    undo.dismiss();
}

}  // namespace sitesetup
