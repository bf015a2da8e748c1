#include "sitesetup/column_definitions.h"

#include <ibase.h>

#include <QRegularExpression>

#include "platform/db/sql_text.h"
#include "platform/text/failure.h"

namespace sitesetup {
namespace {

const QString columns_sql = R"(
    select trim(c.RDB$FIELD_NAME) as NAME, trim(c.RDB$FIELD_SOURCE) as SOURCE, f.RDB$FIELD_TYPE as FIELD_TYPE,
           f.RDB$FIELD_SUB_TYPE as SUBTYPE, f.RDB$CHARACTER_LENGTH as CHARACTERS, f.RDB$FIELD_PRECISION as DIGITS,
           f.RDB$FIELD_SCALE as SCALE, trim(s.RDB$CHARACTER_SET_NAME) as CHARACTER_SET,
           trim(o.RDB$COLLATION_NAME) as COLLATION, c.RDB$NULL_FLAG as NOT_NULL,
           coalesce(c.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE) as DEFAULT_SOURCE,
           iif(f.RDB$COMPUTED_BLR is null and f.RDB$DIMENSIONS is null, 0, 1) as DERIVED
    from RDB$RELATION_FIELDS c
    join RDB$FIELDS f on f.RDB$FIELD_NAME = c.RDB$FIELD_SOURCE
    left join RDB$CHARACTER_SETS s on s.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID
    left join RDB$COLLATIONS o on o.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID
                              and o.RDB$COLLATION_ID = coalesce(c.RDB$COLLATION_ID, f.RDB$COLLATION_ID, 0)
    where c.RDB$RELATION_NAME = :TABLE
    order by c.RDB$FIELD_POSITION)";

const QString indexes_sql = R"(
    select trim(i.RDB$INDEX_NAME) as NAME, coalesce(i.RDB$UNIQUE_FLAG, 0) as IS_UNIQUE,
           coalesce(i.RDB$INDEX_TYPE, 0) as DESCENDING, coalesce(i.RDB$INDEX_INACTIVE, 0) as INACTIVE,
           i.RDB$EXPRESSION_SOURCE as EXPRESSION, trim(s.RDB$FIELD_NAME) as FIELD
    from RDB$INDICES i left join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME
    where i.RDB$RELATION_NAME = :TABLE and coalesce(i.RDB$SYSTEM_FLAG, 0) = 0
      and not exists (select 1 from RDB$RELATION_CONSTRAINTS c where c.RDB$INDEX_NAME = i.RDB$INDEX_NAME)
    order by i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION)";

QString quoted(const QString& name) {
    return '"' + QString{name}.replace('"', "\"\"") + '"';
}

/// A text's character set, and its collation where it is not the set's own.
QString character_set(const db::Row& column) {
    const QString set = column["CHARACTER_SET"].text();
    if (set.isEmpty()) return {};
    const QString collation = column["COLLATION"].text();
    return " character set " + set + (collation.isEmpty() || collation == set ? QString{} : " collate " + collation);
}

/// An exact number as it was declared: a scale, or a subtype of NUMERIC or DECIMAL, makes it one.
QString integer_type(const db::Row& column, const char* plain, int digits) {
    const int scale = -column["SCALE"].integer();
    const int subtype = column["SUBTYPE"].integer();
    if (scale == 0 && subtype == 0) return plain;
    const int precision = column["DIGITS"].is_null() ? digits : column["DIGITS"].integer();
    return QString{"%1(%2, %3)"}.arg(subtype == 2 ? "decimal" : "numeric").arg(precision).arg(scale);
}

/// The type of a column that has a domain of the engine's own, or nothing for one of a kind that this does not make.
QString type_of(const db::Row& column) {
    switch (column["FIELD_TYPE"].integer()) {
        case blr_short: return integer_type(column, "smallint", 4);
        case blr_long: return integer_type(column, "integer", 9);
        case blr_int64: return integer_type(column, "bigint", 18);
        case blr_float: return "float";
        case blr_double: return "double precision";
        case blr_sql_date: return "date";
        case blr_sql_time: return "time";
        case blr_timestamp: return "timestamp";
        case blr_bool: return "boolean";
        case blr_text: return QString{"char(%1)"}.arg(column["CHARACTERS"].integer()) + character_set(column);
        case blr_varying: return QString{"varchar(%1)"}.arg(column["CHARACTERS"].integer()) + character_set(column);
        case blr_blob: {
            const int subtype = column["SUBTYPE"].integer();
            return QString{"blob sub_type %1"}.arg(subtype) + (subtype == isc_blob_text ? character_set(column) : "");
        }
        default: return {};
    }
}

}  // namespace

QStringList column_definitions(db::Connection& shared, const QString& table, const QSet<QString>& leave_out) {
    QStringList definitions;
    for (const db::Row& column : shared.rows(columns_sql, {{"TABLE", table}})) {
        const QString name = column["NAME"].text();
        if (leave_out.contains(name)) continue;
        const QString source = column["SOURCE"].text();
        // A domain of the office's own keeps its name; the engine's own are made for each column, as the type says.
        const QString type = source.startsWith("RDB$") ? type_of(column) : quoted(source);
        if (type.isEmpty() || column["DERIVED"].integer() == 1) {
            throw Failure{
                QString{"表 %1 の列 %2 は、この版の holventa-sitesetup では作り直せません。"
                        "共有データベースは変更していません。\n"
                        "この列をほかの表に移すか、要らなければ削除してから、もう一度実行してください。"}
                    .arg(table, name)};
        }
        QString definition = quoted(name) + ' ' + type;
        if (const QString fallback = column["DEFAULT_SOURCE"].text().trimmed(); !fallback.isEmpty())
            definition += ' ' + fallback;
        if (column["NOT_NULL"].integer() == 1) definition += " not null";
        definitions << definition;
    }
    return definitions;
}

QString index_move(db::Connection& shared, const QString& from, const QString& to) {
    QStringList script;
    QString index;
    QStringList fields;
    db::Row made;
    // The rows of an index come together, a row for each of its columns.
    const auto move = [&] {
        if (index.isEmpty()) return;
        const QString expression = made["EXPRESSION"].text().trimmed();
        const QString key = expression.isEmpty()
                                ? '(' + fields.join(", ") + ')'
                                : "computed by " + (expression.startsWith('(') ? expression : '(' + expression + ')');
        script << "drop index " + quoted(index) + ';'
               << QString{"create %1%2index %3 on %4 %5;"}.arg(made["IS_UNIQUE"].integer() == 1 ? "unique " : "",
                                                               made["DESCENDING"].integer() == 1 ? "descending " : "",
                                                               quoted(index), quoted(to), key);
        if (made["INACTIVE"].integer() == 1) script << "alter index " + quoted(index) + " inactive;";
    };
    for (const db::Row& row : shared.rows(indexes_sql, {{"TABLE", from}})) {
        if (row["NAME"].text() != index) {
            move();
            index = row["NAME"].text();
            made = row;
            fields.clear();
        }
        if (!row["FIELD"].is_null()) fields << quoted(row["FIELD"].text());
    }
    move();
    return script.join('\n');
}

QSet<QString> column_names(const QString& definition) {
    static const QRegularExpression name{R"re(^"?([\w$]+)"?)re"};
    QSet<QString> names;
    for (const QString& entry : db::split_sql(definition, ',')) names << name.match(entry).captured(1).toUpper();
    return names;
}

}  // namespace sitesetup
