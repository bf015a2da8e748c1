#pragma once

#include <QStringList>
#include <system_error>

class Failure;

// Paths are written, and stored, the way the office knows them: with backslashes, in any letter case, relative to the
// program folder or on a drive ("..\local\DEVU.CSV", "c:\営業CSV"). Every function here takes native paths as well.
namespace sys {

/// The working folder, which no program changes after its start.
QString program_folder();

/// The absolute native path. Each part takes the spelling of the file or folder that exists; the rest stays as written.
/// Drive "c:" is the folder of the setting `drive_c`, by default "..\drive_c"; other letters likewise.
QString resolve(const QString& written_path);

/// The file of a program: "name.exe" and "name" both mean the executable `name`.
QString resolve_program(const QString& written_name);

/// Whether a file, not a folder, is there. "name.exe" is there when the program `name` is.
bool file_exists(const QString& written_path);
bool folder_exists(const QString& written_path);

/// Whether this account may make and change files in the folder, or, while it is missing, in the nearest folder above
/// it that exists.
bool may_write_in(const QString& written_folder);

/// The size in bytes; 0 for a missing file.
qint64 file_length(const QString& written_path);

/// The names of the files in a folder that match a pattern such as "*.txt", in any letter case and sorted; none for a
/// missing folder.
QStringList file_names(const QString& written_folder, const QString& pattern);

/// Why the system refused to make or change something at `path`, in words that say what to change: for a refused
/// permission, the folder nearest to it that exists, its owner and this program's account.
QString why_not_written(const QString& path, const std::error_code& failure);

/// A file of the program's own, without a name, that could not be written in the folder for temporary files: what was
/// not done, that folder, and why, by the system's error number (0 when it gave none).
Failure temporary_file_failure(const QString& headline, int error);

// These throw a Failure that names the path.

/// Creates a folder and those above it, as far as they are missing. A failure names its full path and why.
void make_folder_path(const QString& written_path);

/// A file that is not there is no failure.
void remove_file(const QString& written_path);

/// Replaces the target, completely or not at all.
void copy_file(const QString& written_source, const QString& written_target);

/// Replaces the target by the source's bytes as they are now: a second name of the same file where the file system
/// allows, which the source's later replacement or removal does not reach (files here are replaced by renaming), and a
/// copy where it does not. The target's name is taken as written.
void link_or_copy_file(const QString& written_source, const QString& written_target);

/// Replaces the target in one step. Both must be in the same folder.
void rename_file(const QString& written_source, const QString& written_target);

/// Writes the entries of the folder that holds `path` to the disk, so that a file put there by renaming is still
/// there after a power cut, rather than the old one.
void sync_folder_of(const QString& path);

}  // namespace sys
