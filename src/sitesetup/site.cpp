#include "sitesetup/site.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QThread>
#include <chrono>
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

Failure not_on_a_server() {
    return Failure{"サーバーは「サーバー名:パス」の形で指定してください。"};
}

void refuse_existing_file(const Plan& plan) {
    if (QFileInfo::exists(database_file(plan))) throw already_there(database_file(plan));
}

void refuse_site_database(const QString& net_txt) {
    if (sys::file_length(net_txt) > 0) {
        throw Failure{"このサイトには既に、NET.TXT が指定するデータベースがあります。上書きはしません。\n" +
                      sys::resolve(net_txt)};
    }
}

/// What a run on a server has begun, in the program folder until the site is complete. A run that is killed leaves
/// it behind, and the next one in the same folder undoes what it names. It holds no password.
struct Begun {
    static constexpr auto file = "sitesetup.unfinished";

    QString database;      ///< As NET.TXT names it.
    bool created = false;  ///< The database was missing, and this run is making it; otherwise it was there, empty.
    QStringList generators_before;  ///< Those of a database that was there, which stay.
    QString account;                ///< The site's account on the server, once its name is chosen.

    void save() const {
        sys::write_bytes(file, QStringList{"database=" + database, QString{"created="} + (created ? "1" : "0"),
                                           "generators=" + generators_before.join(','), "account=" + account}
                                   .join('\n')
                                   .toUtf8());
    }

    static std::optional<Begun> load() {
        const std::optional<QByteArray> bytes = sys::read_bytes(file);
        if (!bytes) return std::nullopt;
        QHash<QString, QString> values;
        for (const QString& line : QString::fromUtf8(*bytes).split('\n'))
            values.insert(line.section('=', 0, 0), line.section('=', 1));
        return Begun{.database = values.value("database"),
                     .created = values.value("created") == "1",
                     .generators_before = values.value("generators").split(',', Qt::SkipEmptyParts),
                     .account = values.value("account")};
    }
};

void fill(db::Connection& shared, const Plan& plan) {
    db::run_script(shared, common::shared_schema_script());
    common::shared_schema().bring_up(shared);  // marks the tables that have their first rows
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
        // A database that cannot be made is named as the user knows it.
        db::Connection shared{{.path = unfinished, .known_as = file}, db::Connection::IfMissing::create};
        fill(shared, plan);
    }
    try {
        sys::rename_file(unfinished, file);
    } catch (const Failure& failure) {
        // The layer names the file and says why on the lines after its own headline.
        throw Failure{"データベースを作成できません。\n" + failure.message().section('\n', 1)};
    }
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

db::Address owner_of(const QString& database, const Plan& plan) {
    const auto& [user, password] = plan.database_account;
    db::Address owner = db::Address::parse(database, user, password);
    owner.owns_schema = true;
    return owner;
}

/// Puts the server back as it was before what `begun` names, as far as it got.
void undo(db::Connection& shared, const Begun& begun) {
    if (!begun.account.isEmpty()) drop_site_account(shared, begun.account);
    if (begun.created) {
        shared.drop_database();
    } else {
        empty_again(shared, begun.generators_before);
    }
}

/// The server ends the attachment of a killed run only after it has seen the run gone and rolled back its work, and
/// until then that run's database and tables are in use: run again at once, the undoing waits for it a while.
void undo_once_free(const db::Address& owner, const Begun& begun) {
    for (const QDeadlineTimer deadline{std::chrono::seconds{30}};; QThread::msleep(200)) {
        db::Connection shared{owner};
        try {
            shared.connect();
        } catch (const db::Error& error) {
            if (error.kind() != db::Error::Kind::no_database) throw;
            return;  // killed before the server had made it
        }
        try {
            undo(shared, begun);
            return;
        } catch (const db::Error& error) {
            if (error.kind() != db::Error::Kind::conflict || deadline.hasExpired()) throw;
        }
    }
}

/// What a run that was killed in this program folder had made on the server goes, before this one begins.
QString undo_killed_run(const Plan& plan) {
    const std::optional<Begun> begun = Begun::load();
    if (!begun) return {};
    undo_once_free(owner_of(begun->database, plan), *begun);
    sys::remove_file("NET.TXT");
    sys::remove_file(Begun::file);
    QString told = "前回の作成は途中で止まっていました。その作成を取り消しました: " + begun->database;
    if (!begun->account.isEmpty()) told += " とユーザー " + begun->account;
    return told;
}

void create_on_server(const Plan& plan) {
    const db::Address owner = owner_of(plan.server_database, plan);
    if (owner.server.isEmpty()) throw not_on_a_server();

    Begun begun{.database = plan.server_database};
    std::optional<db::Connection> shared{std::in_place, owner};
    try {
        shared->connect();
    } catch (const db::Error& error) {
        if (error.kind() != db::Error::Kind::no_database) throw;
        // Noted first: killed while the server makes it, the database would be there without a word of whose it is.
        begun.created = true;
        begun.save();
        shared.emplace(owner, db::Connection::IfMissing::create);
        shared->connect();
    }
    if (shared->first("select 1 from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0")) {
        QFile::remove(Begun::file);
        throw Failure{already_there(plan.server_database).message() +
                      "\nholventa-sitesetup が途中で止まって残したものなら、止まったときと同じフォルダーを指定して"
                      "もう一度実行すると、それを取り消してから作成します。"};
    }
    begun.generators_before = user_objects(*shared, "RDB$GENERATORS", "RDB$GENERATOR_NAME");
    begun.save();

    auto undo_all = qScopeGuard([&] {
        sys::remove_file("NET.TXT");
        try {
            undo(*shared, begun);
            QFile::remove(Begun::file);
        } catch (const db::Error&) {
            // A server that went away keeps what it has, and the note of it, for the next run to undo.
        }
    });
    fill(*shared, plan);
    // The administrator's password stays with the administrator: every PC holds the site's own account.
    const Login account = create_site_account(*shared, [&](const QString& name) {
        begun.account = name;
        begun.save();
    });

    sys::write_lines("NET.TXT", {plan.server_database, owner.server});
    sys::set_setting("database_user", account.id);
    sys::set_setting("database_password", account.password);
    sys::remove_file(Begun::file);
    undo_all.dismiss();
}

}  // namespace

void refuse_before_passwords(const Plan& plan) {
    refuse_existing_file(plan);
    if (!plan.server_database.isEmpty() && owner_of(plan.server_database, plan).server.isEmpty())
        throw not_on_a_server();

    const QString program_folder = QDir{plan.folder}.absoluteFilePath("exe");
    const QString made_folder = first_missing_folder(program_folder);
    if (made_folder.isEmpty()) {
        // A killed run's note stays until its password undoes what it made, which takes its NET.TXT too.
        const bool killed_run =
            !plan.server_database.isEmpty() && QFileInfo::exists(program_folder + '/' + Begun::file);
        if (!killed_run) refuse_site_database(program_folder + "/NET.TXT");
        return;
    }
    // Tried, as the system alone knows what stands in the way, and taken back at once.
    const auto undo = qScopeGuard([&] { QDir{made_folder}.removeRecursively(); });
    sys::make_folder_path(program_folder);
}

QString create_site(const Plan& plan) {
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
    const QString undone = plan.server_database.isEmpty() ? QString{} : undo_killed_run(plan);
    refuse_site_database("NET.TXT");

    link_programs(plan.installed_programs, sys::program_folder());
    if (plan.server_database.isEmpty()) {
        create_file(file, plan);
    } else {
        create_on_server(plan);
    }
    undo.dismiss();
    return undone;
}

}  // namespace sitesetup
