#include "platform/db/schema.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "platform/db/catalogue.h"
#include "platform/db/sql_text.h"
#include "platform/db/transaction.h"

namespace db {
namespace {

/// The ALTER TABLE that gives the `present` columns what they lack of `definition`, if they lack anything.
QStringList alteration(const QString& table, const std::vector<Column>& present, const QString& definition) {
    static const QRegularExpression column_form{
        R"re(^(?!(?:PRIMARY|UNIQUE|FOREIGN|CHECK|CONSTRAINT)\b)"?([\w$]+)"?\s+(?:VARCHAR\s*\(\s*(\d+))?)re"};
    const Columns columns{present};
    QStringList changes;
    for (const QString& entry : split_sql(definition, ',')) {
        const auto match = column_form.match(entry.toUpper());
        if (!match.hasMatch()) continue;
        const int position = columns.find(match.capturedView(1));
        const int length = match.capturedView(2).toInt();
        if (position < 0) {
            changes << "add " + entry;
        } else if (present[position].type == Type::text && present[position].length < length) {
            changes << QString{"alter \"%1\" type varchar(%2)"}.arg(present[position].name).arg(length);
        }
    }
    if (changes.isEmpty()) return {};
    return {"alter table " + table + ' ' + changes.join(", ")};
}

QStringList unless(bool done, const QString& step) {
    return done ? QStringList{} : QStringList{step};
}

}  // namespace

bool has_table(Connection& connection, const QString& table) {
    return !columns_of(connection, table).empty();
}

bool has_generator(Connection& connection, const QString& generator) {
    const QString name = generator.toUpper();
    Catalogue catalogue{connection};
    if (!catalogue->generators.contains(name)) catalogue.refresh(name);
    return catalogue->generators.contains(name);
}

std::vector<Column> columns_of(Connection& connection, const QString& table) {
    const QString name = table.toUpper();
    Catalogue catalogue{connection};
    if (!catalogue->tables.contains(name)) catalogue.refresh(name);
    return catalogue->tables.value(name);
}

bool ensure_table(Connection& connection, const QString& table, const QString& definition) {
    const QString name = table.toUpper();
    Catalogue catalogue{connection};
    bool is_new = false;
    catalogue.complete(name, [&] {
        is_new = !catalogue->tables.contains(name);
        if (is_new) return QStringList{"create table " + name + " (" + definition + "\n)"};
        return alteration(name, catalogue->tables.value(name), definition);
    });
    return is_new;
}

bool ensure_columns(Connection& connection, const QString& table, const QString& definition) {
    if (!has_table(connection, table)) return false;
    const QString name = table.toUpper();
    Catalogue catalogue{connection};
    return catalogue.complete(name, [&] { return alteration(name, catalogue->tables.value(name), definition); });
}

bool ensure_generator(Connection& connection, const QString& generator) {
    const QString name = generator.toUpper();
    Catalogue catalogue{connection};
    return catalogue.complete(name,
                              [&] { return unless(catalogue->generators.contains(name), "create generator " + name); });
}

bool ensure_index(Connection& connection, const QString& index, const QString& table, const QString& columns) {
    const QString name = index.toUpper();
    Catalogue catalogue{connection};
    return catalogue.complete(name, [&] {
        return unless(catalogue->indexes.contains(name),
                      QString{"create index %1 on %2 (%3)"}.arg(name, table, columns));
    });
}

void drop_table(Connection& connection, const QString& table) {
    if (!has_table(connection, table)) return;
    const QString name = table.toUpper();
    Catalogue catalogue{connection};
    catalogue.complete(name, [&] { return unless(!catalogue->tables.contains(name), "drop table " + name); });
    catalogue.forget();  // Its indexes went with it.
}

void run_script(Connection& connection, const QString& script) {
    // A table cannot be used in the transaction that creates it.
    std::optional<Transaction> tx;
    bool defining = false;
    for (const QString& statement : split_sql(script, ';')) {
        const bool defines = parse_sql(statement).verb == Verb::definition;
        if (tx && defines != defining) tx->commit();
        if (!tx || defines != defining) tx.emplace(connection);
        defining = defines;
        tx->run(statement);
    }
    if (tx) tx->commit();
}

}  // namespace db
