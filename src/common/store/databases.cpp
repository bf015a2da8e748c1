#include "common/store/databases.h"

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/settings.h"

namespace common {
namespace {

const QString default_shared_database = QStringLiteral("..\\HOLVENTA.FDB");

/// A work database holds what one user has open, and the engine's cache of a file stays as full as the largest work
/// that it has met: a list's labels written once would keep 16 MB at the shared database's 2,048 pages.
constexpr int work_cache_pages = 256;

db::Address work_database_at(const QString& path) {
    db::Address address = db::Address::parse(path, {}, {});
    address.cache_pages = work_cache_pages;
    return address;
}

}  // namespace

bool is_program_folder() {
    return sys::file_exists("NET.TXT") || sys::file_exists(default_shared_database);
}

QString net_line(NetLine line) {
    const int number = static_cast<int>(line);
    return sys::read_first_lines("NET.TXT", number).value_or(QStringList{}).value(number - 1).trimmed();
}

db::Address database_at(const QString& location) {
    db::Address address =
        db::Address::parse(location, sys::setting("database_user"), sys::setting("database_password"));
    // The server's account has no rights in a file on this PC, which the engine opens as its own account.
    if (address.server.isEmpty()) address.user = address.password = QString{};
    return address;
}

db::Address shared_database() {
    const QString location = net_line(NetLine::shared_database);
    if (location.isEmpty()) return database_at(default_shared_database);
    db::Address address = database_at(location);
    address.named_in = "NET.TXT";
    return address;
}

db::Address second_database() {
    return database_at("..\\HOLVENTA2.FDB");
}

// Every work database belongs to the engine's own account, whichever account opens the server's database.
LocalDatabase::LocalDatabase(const QString& path, db::MakingWatch* making)
    : WorkFile{sys::resolve(path)}, Connection{work_database_at(path), IfMissing::create, making} {
    if (making && mending() == db::Mending::emptied) making->tell_lost(sys::resolve(path));
}

}  // namespace common
