#pragma once

#include <QString>

#include "platform/db/schema.h"

namespace common {

/// The shared database as this version of the programs has it: every table, column, index and generator, and the first
/// rows of a table that is new. It is "schema.sql" of this folder, compiled in.
QString shared_schema_script();
const db::Schema& shared_schema();

/// For a program's step on a database of an earlier version: adds what it lacks of these tables, generators and
/// indexes, as this version has them, with the first rows of a table that it creates.
void ensure_shared(db::Connection& shared, const QStringList& names);

/// What an administrator runs, on one PC, to bring the office's database on a server up to this version.
QString upgrade_command();

/// For a program's start: a database on a server that lacks anything of this version is a `Failure` that says to run
/// `upgrade_command`, since the office's account may change data alone, and names what it lacks. A database that
/// cannot be reached is left for the program to report, and one on this PC is brought up by the programs as they go.
void require_shared_schema(db::Connection& shared);

}  // namespace common
