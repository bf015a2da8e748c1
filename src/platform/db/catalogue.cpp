#include "platform/db/catalogue.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/db/session.h"

namespace db {
namespace {

enum class Entry { column = 1, generator = 2, index = 3, comment = 4, half_made = 5 };

const QString entries_sql = R"(
    select * from (
        select 1 as ENTRY, c.RDB$RELATION_NAME as NAME, c.RDB$FIELD_POSITION as PLACE, c.RDB$FIELD_NAME as FIELD,
               f.RDB$FIELD_TYPE as FIELD_TYPE, f.RDB$FIELD_SUB_TYPE as SUBTYPE, f.RDB$FIELD_SCALE as SCALE,
               f.RDB$CHARACTER_LENGTH as CHARACTERS
        from RDB$RELATION_FIELDS c left join RDB$FIELDS f on f.RDB$FIELD_NAME = c.RDB$FIELD_SOURCE
        where c.RDB$SYSTEM_FLAG = 0
        union all
        select 2, RDB$GENERATOR_NAME, 0, null, null, null, null, null from RDB$GENERATORS where RDB$SYSTEM_FLAG = 0
        union all
        select 3, RDB$INDEX_NAME, 0, null, null, null, null, null from RDB$INDICES where RDB$SYSTEM_FLAG = 0
        union all
        select 4, RDB$RELATION_NAME, 0, null, null, null, null, null from RDB$RELATIONS
        where RDB$SYSTEM_FLAG = 0 and RDB$DESCRIPTION is not null
        union all
        select 5, RDB$RELATION_NAME, 0, null, null, null, null, null from RDB$RELATIONS
        where RDB$SYSTEM_FLAG = 0 and RDB$VIEW_BLR is null and RDB$FORMAT is null)
    %1 order by PLACE)";

Column column_of(const Row& row) {
    const QString name = row["FIELD"].text();
    switch (row["FIELD_TYPE"].integer()) {
        case blr_text:
        case blr_varying: return {name, Type::text, row["CHARACTERS"].integer()};
        case blr_float:
        case blr_double: return {name, Type::number};
        case blr_sql_date: return {name, Type::date};
        case blr_sql_time:
        case blr_timestamp: return {name, Type::timestamp};
        case blr_blob: return {name, row["SUBTYPE"].integer() == isc_blob_text ? Type::text_blob : Type::binary_blob};
        default: return {name, row["SCALE"].integer() == 0 ? Type::integer : Type::number};
    }
}

void add(CatalogueEntries& entries, const Rows& rows) {
    for (const Row& row : rows) {
        const QString name = row["NAME"].text();
        switch (static_cast<Entry>(row["ENTRY"].integer())) {
            case Entry::column: entries.tables[name].push_back(column_of(row)); break;
            case Entry::generator: entries.generators << name; break;
            case Entry::index: entries.indexes << name; break;
            case Entry::comment: entries.commented << name; break;
            case Entry::half_made: entries.half_made << name; break;
        }
    }
    for (const QString& table : std::as_const(entries.half_made)) entries.tables.remove(table);
}

/// A table made and dropped at once, to clear what a stopped creation left behind.
const QString placeholder = "STOPPED$REMAINS";

/// A program killed while the engine commits a new table leaves that table's pages behind, under the number that the
/// next table gets, and the next creation trips over its primary key ("cannot create index RDB$PRIMARY..."). These
/// pages belong to no table.
bool has_remains(Connection& connection) {
    return connection
        .first(
            "select first 1 1 from RDB$PAGES p where p.RDB$RELATION_ID >= (select RDB$RELATION_ID from RDB$DATABASE) "
            "and not exists (select 1 from RDB$RELATIONS r where r.RDB$RELATION_ID = p.RDB$RELATION_ID)")
        .has_value();
}

bool has_placeholder(Connection& connection) {
    return connection.first("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :NAME", {{"NAME", placeholder}})
        .has_value();
}

/// The tables that the steps create.
QStringList created_tables(const QStringList& steps) {
    static const QRegularExpression creation{R"(^create\s+table\s+"?([\w$]+))",
                                             QRegularExpression::CaseInsensitiveOption};
    QStringList tables;
    for (const QString& step : steps) {
        if (const auto match = creation.match(step); match.hasMatch()) tables << match.captured(1).toUpper();
    }
    return tables;
}

/// What the administrator does where the engine cannot clear them itself.
Error left_by_a_stop(const Error& failure) {
    return Error{failure.kind(),
                 "前に途中で止まった変更の残りがあるため、データベースに表を作成できません。\n"
                 "すべてのパソコンでプログラムを閉じてから、データベースを点検してください。バックアップを取り、"
                 "それを別の名前で復元して元のデータベースと置き換えると、残りは無くなります。",
                 failure.details()};
}

}  // namespace

Error outdated_schema(const QStringList& missing_steps) {
    return Error{Error::Kind::outdated_schema,
                 "データベースが、このプログラムより古い版のままです。\n"
                 "データベースの管理者が新しい版にするまで、このプログラムは使えません。",
                 missing_steps.join(";\n")};
}

Catalogue::Catalogue(Connection& connection) : connection_{connection}, entries_{connection.session_->catalogue} {
    if (entries_) return;
    entries_ = std::make_shared<CatalogueEntries>();
    add(*entries_, connection.rows(entries_sql.arg("")));
    connection.session_->catalogue = entries_;
}

void Catalogue::refresh(const QString& name) {
    const Rows rows = connection_.rows(entries_sql.arg("where NAME = :NAME"), {{"NAME", name}});
    entries_->tables.remove(name);
    entries_->generators.remove(name);
    entries_->indexes.remove(name);
    entries_->commented.remove(name);
    entries_->half_made.remove(name);
    add(*entries_, rows);
}

void Catalogue::forget() {
    connection_.session_->catalogue.reset();
}

bool Catalogue::complete(const QString& name, const std::function<QStringList()>& missing_steps) {
    const QStringList seen = missing_steps();
    if (seen.isEmpty()) return false;
    if (!connection_.address().owns_schema) {
        refresh(name);  // what seemed missing may have been added since the catalogue was read
        const QStringList steps = missing_steps();
        if (steps.isEmpty()) return false;
        throw outdated_schema(steps);
    }
    Session& session = *connection_.session_;
    if (!created_tables(seen).isEmpty()) clear_remains(seen);
    QStringList steps;
    try {
        session.change_schema([&] {
            refresh(name);
            steps = missing_steps();
            for (const QString& step : steps) session.execute(step, {});
            refresh(name);
        });
    } catch (const Error& failure) {
        if (failure.kind() == Error::Kind::other && !created_tables(steps).isEmpty() && has_remains(connection_))
            throw left_by_a_stop(failure);
        throw;
    }
    session.catalogue = entries_;
    return !steps.isEmpty();
}

void Catalogue::clear_remains(const QStringList& steps) {
    Session& session = *connection_.session_;
    for (const QString& table : created_tables(steps)) {
        if (!entries_->half_made.contains(table)) continue;
        session.change_schema([&] {
            refresh(table);
            if (entries_->half_made.contains(table)) session.execute("drop table " + table, {});
        });
        refresh(table);
    }
    // The placeholder takes the pages as its own, and dropping it frees them; a stop in between leaves it for the
    // next time.
    for (int round = 0; round < 3 && (has_placeholder(connection_) || has_remains(connection_)); ++round) {
        session.change_schema([&] {
            if (!has_placeholder(connection_) && has_remains(connection_))
                session.execute("create table " + placeholder + " (A integer)", {});
        });
        session.change_schema([&] {
            if (has_placeholder(connection_)) session.execute("drop table " + placeholder, {});
        });
    }
}

}  // namespace db
