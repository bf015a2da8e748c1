#pragma once

#include <QString>
#include <chrono>

namespace sys {

/// Why a lock of the file at `path` (a canonical path) would hold on this computer alone, by the mounts of
/// `mount_table` (as /proc/self/mountinfo writes them); empty when it reaches every PC that shares the file.
QString locks_stay_on_this_pc(const QString& mount_table, const QString& path);

/// What a turn is taken for.
enum class TurnFor {
    changing,
    /// Where this account may not write the folder, a turn for reading is shared with others that only read, and
    /// still never held beside a turn for changing. Where nobody has made the file yet, and this account cannot,
    /// there is nothing to lock: then `undisturbed` tells afterwards whether somebody began a turn meanwhile.
    reading,
};

/// One holder at a time among all processes that reach the file, also those of other PCs through a shared folder. The
/// file is made when missing and stays. The turn ends with the object, or with the process however that ends: a
/// holder that dies leaves nobody waiting.
class FileTurn {
public:
    /// Waits at most `patience` for the turn; then a Failure says that another PC is using the folder. A folder shared
    /// so that its locks stay on each PC is refused at once, and so is a turn for changing in a folder that this
    /// account may not write, with what it needs.
    FileTurn(const QString& written_path, std::chrono::milliseconds patience, TurnFor use = TurnFor::changing);
    ~FileTurn();
    FileTurn(const FileTurn&) = delete;
    FileTurn& operator=(const FileTurn&) = delete;

    /// Whether nobody can have held a turn for changing since this one began.
    bool undisturbed() const;

private:
    QString path_;
    int handle_ = -1;
};

}  // namespace sys
