#pragma once

#include <QString>
#include <vector>

#include "platform/db/connection.h"

// Steps that bring a schema up to date. They look at the catalogue, which a connection reads once, and cost nothing
// when there is nothing to do. Each is committed by itself, also while a `Transaction` is open, and programs that start
// together take turns. Names come from the program, never from input, and may be in any letter case.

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

}  // namespace db
