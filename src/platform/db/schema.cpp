#include "platform/db/schema.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <stdexcept>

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

QRegularExpression whole_statement(const char* pattern) {
    return QRegularExpression{
        QString{R"(^\s*%1\s*$)"}.arg(pattern),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption};
}

/// The comment that a table of the schema gets with its first rows.
QString first_rows_mark(const QString& table) {
    return "comment on table " + table + " is 'first rows given'";
}

bool is_empty(Connection& connection, const QString& table) {
    return !connection.first("select first 1 1 from " + table);
}

/// Inserts the rows of a table that has neither them nor their mark, or else marks a table that has rows from before.
/// A table cannot be used in the transaction that creates it: this is the next.
void give_first_rows(Connection& connection, const QString& table, const QStringList& first_rows) {
    if (first_rows.isEmpty() || !connection.address().owns_schema || !has_table(connection, table)) return;
    Catalogue catalogue{connection};
    if (catalogue->commented.contains(table)) return;
    catalogue.complete(table, [&] {
        if (!catalogue->tables.contains(table) || catalogue->commented.contains(table)) return QStringList{};
        QStringList steps = is_empty(connection, table) ? first_rows : QStringList{};
        return steps << first_rows_mark(table);
    });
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

Schema::Schema(const QString& script) {
    using Kind = Entry::Kind;
    static const QRegularExpression generator = whole_statement(R"(create\s+generator\s+(\w+))");
    static const QRegularExpression table = whole_statement(R"(create\s+table\s+(\w+)\s*\((.*)\))");
    static const QRegularExpression index =
        whole_statement(R"(create\s+(?:unique\s+)?(?:(?:asc|desc)(?:ending)?\s+)?index\s+(\w+)\s+on\s+(\w+)\s*\(.*\))");
    static const QRegularExpression rows = whole_statement(R"(insert\s+into\s+(\w+)\b.*)");
    for (const QString& statement : split_sql(script, ';')) {
        if (const auto match = generator.match(statement); match.hasMatch()) {
            entries_.push_back({Kind::generator, match.captured(1).toUpper(), {}, statement});
        } else if (const auto match = table.match(statement); match.hasMatch()) {
            const QString name = match.captured(1).toUpper();
            entries_.push_back({Kind::table, name, name, statement, match.captured(2)});
        } else if (const auto match = index.match(statement); match.hasMatch()) {
            entries_.push_back({Kind::index, match.captured(1).toUpper(), match.captured(2).toUpper(), statement});
        } else if (const auto match = rows.match(statement); match.hasMatch()) {
            const auto owner = std::ranges::find_if(entries_, [&](const Entry& entry) {
                return entry.kind == Kind::table && entry.name == match.captured(1).toUpper();
            });
            if (owner == entries_.end())
                throw std::invalid_argument{"rows before their table: " + statement.toStdString()};
            owner->first_rows << statement;
        } else {
            throw std::invalid_argument{"not a step of a schema: " + statement.toStdString()};
        }
    }
}

std::optional<Schema::Step> Schema::missing(Connection& connection, const Entry& entry) const {
    if (!missing_as_read(connection, entry)) return {};
    Catalogue{connection}.refresh(entry.name);  // another may have added it since the catalogue was read
    return missing_as_read(connection, entry);
}

std::optional<Schema::Step> Schema::missing_as_read(Connection& connection, const Entry& entry) const {
    using Kind = Step::Kind;
    const Catalogue catalogue{connection};
    switch (entry.kind) {
        case Entry::Kind::generator:
            if (catalogue->generators.contains(entry.name)) return {};
            return Step{Kind::generator, entry.name, {}, entry.statement};
        case Entry::Kind::index:
            if (catalogue->indexes.contains(entry.name)) return {};
            return Step{Kind::index, entry.name, entry.table, entry.statement};
        case Entry::Kind::table:
            if (!catalogue->tables.contains(entry.name))
                return Step{Kind::table, entry.name, entry.name, entry.statement};
            const QStringList change = alteration(entry.name, catalogue->tables.value(entry.name), entry.columns);
            if (!change.isEmpty()) return Step{Kind::columns, entry.name, entry.name, change.first()};
            // Only the owner can give them, and a program of any other account works without them meanwhile.
            if (entry.first_rows.isEmpty() || catalogue->commented.contains(entry.name) ||
                !connection.address().owns_schema || !is_empty(connection, entry.name))
                return {};
            return Step{Kind::first_rows, entry.name, entry.name, entry.first_rows.join(";\n")};
    }
    return {};
}

std::vector<Schema::Step> Schema::missing_steps(Connection& connection) const {
    std::vector<Step> steps;
    for (const Entry& entry : entries_) {
        if (auto step = missing(connection, entry)) steps.push_back(std::move(*step));
    }
    return steps;
}

void Schema::bring_up(Connection& connection, const std::function<void(const Step&)>& before_each,
                      const QStringList& only) const {
    for (const Entry& entry : entries_) {
        if (!only.isEmpty() && !only.contains(entry.name, Qt::CaseInsensitive)) continue;
        const auto step = missing(connection, entry);
        if (step && before_each) before_each(*step);
        if (step && step->kind != Step::Kind::first_rows) {
            Catalogue catalogue{connection};
            catalogue.complete(entry.name, [&] {
                const auto still = missing(connection, entry);
                const bool definition = still && still->kind != Step::Kind::first_rows;
                return definition ? QStringList{still->statement} : QStringList{};
            });
        }
        give_first_rows(connection, entry.name, entry.first_rows);
    }
}

QString Schema::columns_of(const QString& table) const {
    const auto entry = std::ranges::find_if(entries_, [&](const Entry& entry) {
        return entry.kind == Entry::Kind::table && entry.name == table.toUpper();
    });
    return entry == entries_.end() ? QString{} : entry->columns;
}

void require_schema(Connection& connection, const Schema& schema) {
    if (connection.address().owns_schema) return;
    QStringList missing;
    for (const Schema::Step& step : schema.missing_steps(connection)) missing << step.statement;
    if (!missing.isEmpty()) throw outdated_schema(missing);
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
