#include "platform/db/catalogue.h"

#include "platform/db/session.h"

namespace db {
namespace {

enum class Entry { column = 1, generator = 2, index = 3 };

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
        select 3, RDB$INDEX_NAME, 0, null, null, null, null, null from RDB$INDICES where RDB$SYSTEM_FLAG = 0)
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
        }
    }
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
    add(*entries_, rows);
}

void Catalogue::forget() {
    connection_.session_->catalogue.reset();
}

bool Catalogue::complete(const QString& name, const std::function<QStringList()>& missing_steps) {
    if (missing_steps().isEmpty()) return false;
    if (!connection_.address().owns_schema) {
        refresh(name);  // what seemed missing may have been added since the catalogue was read
        const QStringList steps = missing_steps();
        if (steps.isEmpty()) return false;
        throw outdated_schema(steps);
    }
    Session& session = *connection_.session_;
    QStringList steps;
    session.change_schema([&] {
        refresh(name);
        steps = missing_steps();
        for (const QString& step : steps) session.execute(step, {});
        refresh(name);
    });
    session.catalogue = entries_;
    return !steps.isEmpty();
}

}  // namespace db
