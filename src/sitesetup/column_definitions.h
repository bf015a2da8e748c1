#pragma once

#include <QSet>
#include <QStringList>

#include "platform/db/connection.h"

namespace sitesetup {

/// The definitions that make the table's columns again, as "create table" takes them, in the table's order: the type,
/// its character set, default and NOT NULL. `leave_out` names columns to pass over, in upper case. A column that they
/// cannot make again, a computed one or an array, is a `Failure` that names it.
QStringList column_definitions(db::Connection& shared, const QString& table, const QSet<QString>& leave_out);

/// The script that moves the indexes of table `from` that no constraint of it made to table `to`, under their names,
/// as they are: unique, descending, computed or inactive. Run as one change, it leaves each on one of the two tables.
QString index_move(db::Connection& shared, const QString& from, const QString& to);

/// The names that a definition between the parentheses of a "create table" gives its columns, in upper case.
QSet<QString> column_names(const QString& definition);

}  // namespace sitesetup
