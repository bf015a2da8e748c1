#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

// Whole files, by their written paths (see paths.h). Reading gives nothing for a missing file. Writing replaces the
// file completely or not at all. Whatever else goes wrong is a Failure that names the file.
namespace sys {

std::optional<QByteArray> read_bytes(const QString& written_path);

enum class Readers { anyone, owner_only };

void write_bytes(const QString& written_path, QByteArrayView bytes, Readers readers = Readers::anyone);

/// Code page 932, unless a byte-order mark selects UTF-8 or UTF-16.
std::optional<QStringList> read_lines(const QString& written_path);

/// Code page 932, with CR LF after every line.
void write_lines(const QString& written_path, const QStringList& lines);

}  // namespace sys
