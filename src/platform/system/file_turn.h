#pragma once

#include <QString>
#include <chrono>

namespace sys {

/// Why a lock of the file at `path` (a canonical path) would hold on this computer alone, by the mounts of
/// `mount_table` (as /proc/self/mountinfo writes them); empty when it reaches every PC that shares the file.
QString locks_stay_on_this_pc(const QString& mount_table, const QString& path);

/// One holder at a time among all processes that reach the file, also those of other PCs through a shared folder. The
/// file is made when missing and stays. The turn ends with the object, or with the process however that ends: a
/// holder that dies leaves nobody waiting.
class FileTurn {
public:
    /// Waits at most `patience` for the turn; then a Failure says that another PC is using the folder. A folder shared
    /// so that its locks stay on each PC is refused at once.
    FileTurn(const QString& written_path, std::chrono::milliseconds patience);
    ~FileTurn();
    FileTurn(const FileTurn&) = delete;
    FileTurn& operator=(const FileTurn&) = delete;

private:
    int handle_ = -1;
};

}  // namespace sys
