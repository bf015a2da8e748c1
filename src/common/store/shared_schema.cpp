#include "common/store/shared_schema.h"

#include <QDir>

#include "platform/system/command_line.h"
#include "platform/system/paths.h"

namespace common {

const db::Schema& shared_schema() {
    static const db::Schema schema{shared_schema_script()};
    return schema;
}

void ensure_shared(db::Connection& shared, const QStringList& names) {
    shared_schema().bring_up(shared, {}, names);
}

QString upgrade_command() {
    return "holventa-sitesetup --upgrade " + sys::shell_word(QDir::cleanPath(sys::program_folder() + "/.."));
}

void require_shared_schema(db::Connection& shared) {
    // Nothing is required of a database on this PC, and the schema would only be read to no use at every start.
    if (shared.address().owns_schema) return;
    try {
        db::require_schema(shared, shared_schema());
    } catch (const db::Error& error) {
        using Kind = db::Error::Kind;
        const Kind kind = error.kind();
        if (kind == Kind::cannot_connect || kind == Kind::refused_login || kind == Kind::server_unreachable ||
            kind == Kind::no_database || kind == Kind::lost_connection) {
            return;
        }
        if (kind != Kind::outdated_schema) throw;
        throw Failure{
            "サーバーのデータベースが、このプログラムより古い版のままです。\n"
            "管理者が、どれか一台のパソコンで次を実行して、データベースをこの版にしてください。\n\n" +
                upgrade_command() + "\n\nそれまで、このプログラムは使えません。",
            error.details()};
    }
}

}  // namespace common
