#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/connection.h"

// Steps that bring a schema up to date. They look at the catalogue, which a connection reads once, and cost nothing
// when there is nothing to do. Each is committed by itself, also while a `Transaction` is open, and programs that start
// together take turns. Names come from the program, never from input, and may be in any letter case. A step that has
// something to do on a connection whose account does not own the schema throws `Error::Kind::outdated_schema`.

namespace db {

bool has_table(Connection& connection, const QString& table);
bool has_generator(Connection& connection, const QString& generator);
/// In the table's order; none for a table that does not exist.
std::vector<Column> columns_of(Connection& connection, const QString& table);

/// Creates the table from `definition` ("CD smallint not null, NAME varchar(40), primary key (CD)"), or else does what
/// `ensure_columns` does. Returns whether it created the table.
bool ensure_table(Connection& connection, const QString& table, const QString& definition);
/// Adds the columns that the table lacks, and widens a text column that is narrower than its VARCHAR here.
/// Returns whether it changed anything; a table that does not exist is left so.
bool ensure_columns(Connection& connection, const QString& table, const QString& definition);
/// Returns whether it created the generator, whose first value is 1.
bool ensure_generator(Connection& connection, const QString& generator);
/// `columns` is "T_CD, T_CD2". Returns whether it created the index.
bool ensure_index(Connection& connection, const QString& index, const QString& table, const QString& columns);
/// Does nothing for a table that does not exist. Fails while another connection uses the table.
void drop_table(Connection& connection, const QString& table);

/// Runs statements that end in ";". Each run of definitions, and each run of other statements, is one transaction.
void run_script(Connection& connection, const QString& script);

/// The whole schema of one version, from a script of "create generator", "create table" and "create index" (also
/// unique or descending), with "insert" statements that give a table its first rows when it is created. They are
/// inserted with a mark on the table, in one transaction: a table that has neither its rows nor the mark was stopped
/// before it got them, while one with the mark that is empty was emptied by the office, and stays so.
class Schema {
public:
    /// Throws `std::invalid_argument` for a statement of another kind.
    explicit Schema(const QString& script);

    /// A statement that brings a database nearer to the schema.
    struct Step {
        enum class Kind { generator, table, columns, index, first_rows } kind;
        QString name;   ///< Of the generator, the table or the index.
        QString table;  ///< The table that it creates, changes or indexes; empty for a generator.
        QString statement;
    };

    /// What the database lacks of the schema, in the script's order: a table that is missing, the columns that a table
    /// lacks or has narrower, a generator or an index that is missing, and, for an account that owns the schema, the
    /// first rows of a table that never got them. Whatever the database has besides is left.
    std::vector<Step> missing_steps(Connection& connection) const;
    /// Takes the missing steps, each committed by itself, and is told of each before it runs. A table that it creates
    /// gets its first rows at once, and one that has rows from before without the mark gets the mark. `only` names the
    /// tables, generators and indexes to look at; empty is all.
    void bring_up(Connection& connection, const std::function<void(const Step&)>& before_each = {},
                  const QStringList& only = {}) const;

    /// What stands between the parentheses of the table's "create table"; empty for a table that it does not have.
    QString columns_of(const QString& table) const;

private:
    struct Entry {
        enum class Kind { generator, table, index } kind;
        QString name;
        QString table;
        QString statement;  ///< The "create" that makes it.
        QString columns;    ///< Of a table: what stands between the parentheses.
        QStringList first_rows;
    };

    std::optional<Step> missing(Connection& connection, const Entry& entry) const;
    std::optional<Step> missing_as_read(Connection& connection, const Entry& entry) const;

    std::vector<Entry> entries_;
};

/// For a program's start. An account that owns the schema is left to bring the database up as the program goes, step
/// by step; any other is refused at once with `Error::Kind::outdated_schema` when the database lacks some of the
/// schema, with the missing steps as the details.
void require_schema(Connection& connection, const Schema& schema);

}  // namespace db
