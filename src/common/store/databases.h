#pragma once

#include <QString>

#include "platform/db/connection.h"
#include "platform/db/work_file.h"

namespace common {

/// The lines of "NET.TXT", which says where the office's data is.
enum class NetLine { shared_database = 1, server_name = 2, server_folder = 3 };

/// Whether the working folder is a program folder, from which the office's data can be found: "NET.TXT" says where
/// it is, or the shared database lies in its usual place.
bool is_program_folder();

/// Empty when the file or the line is missing.
QString net_line(NetLine line);

/// A database at a written location, on a server with the account of the settings.
db::Address database_at(const QString& location);

db::Address shared_database();
/// The copy of the shared database that serves as a source of templates, always by this name: "NET.TXT" does not
/// move it.
db::Address second_database();

/// A program's work database on this PC, such as "..\LOCAL\matwork.fdb". It is created at its first use. A file that
/// a killed program left damaged is made anew, with the rows that can be read, before it is used. The `making` watch
/// hears what is made in it, and of a file made anew empty.
class LocalDatabase : private db::WorkFile, public db::Connection {
public:
    explicit LocalDatabase(const QString& path, db::MakingWatch* making = nullptr);
};

}  // namespace common
