#include "common/store/databases.h"

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/settings.h"

namespace common {
namespace {

const QString default_shared_database = QStringLiteral("..\\HOLVENTA.FDB");

}  // namespace

bool is_program_folder() {
    return sys::file_exists("NET.TXT") || sys::file_exists(default_shared_database);
}

QString net_line(NetLine line) {
    return sys::read_lines("NET.TXT").value_or(QStringList{}).value(static_cast<int>(line) - 1).trimmed();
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
    : WorkFile{sys::resolve(path)}, Connection{db::Address::parse(path, {}, {}), IfMissing::create, making} {
    if (making && mending() == db::Mending::emptied) making->tell_lost(sys::resolve(path));
}

}  // namespace common
