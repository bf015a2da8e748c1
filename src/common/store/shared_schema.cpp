#include "common/store/shared_schema.h"

#include <QDir>

#include "platform/system/command_line.h"
#include "platform/system/paths.h"

namespace common {
namespace {

/// The names of what a database lacks, a line for each kind, a few of each: a database many versions back lacks most
/// of the schema, and its statements would run the message off the screen.
QString missing_names(const std::vector<db::Schema::Step>& steps) {
    using Kind = db::Schema::Step::Kind;
    constexpr qsizetype named = 8;
    const std::pair<Kind, QString> kinds[] = {{Kind::table, "無い表"},
                                              {Kind::columns, "列が足りない表"},
                                              {Kind::index, "無い索引"},
                                              {Kind::generator, "無い採番"}};
    QStringList lines;
    for (const auto& [kind, caption] : kinds) {
        QStringList names;
        for (const db::Schema::Step& step : steps) {
            if (step.kind == kind) names << step.name;
        }
        if (names.isEmpty()) continue;
        QString line = caption + ": " + names.first(std::min(named, names.size())).join("、");
        if (names.size() > named) line += QString{" ほか %1"}.arg(names.size() - named);
        lines << line;
    }
    return lines.join('\n');
}

}  // namespace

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
    std::vector<db::Schema::Step> missing;
    try {
        missing = shared_schema().missing_steps(shared);
    } catch (const db::Error& error) {
        using Kind = db::Error::Kind;
        const Kind kind = error.kind();
        if (kind == Kind::cannot_connect || kind == Kind::refused_login || kind == Kind::server_unreachable ||
            kind == Kind::no_database || kind == Kind::lost_connection) {
            return;
        }
        throw;
    }
    if (missing.empty()) return;
    throw Failure{
        "サーバーのデータベースが、このプログラムより古い版のままです。\n"
        "管理者が、どれか一台のパソコンで次を実行して、データベースをこの版にしてください。\n\n" +
            upgrade_command() + "\n\nそれまで、このプログラムは使えません。",
        missing_names(missing)};
}

}  // namespace common
