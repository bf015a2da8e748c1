#pragma once

#include <QString>
#include <chrono>

namespace sys {

/// One holder at a time among all processes that reach the file, also those of other PCs through a shared folder. The
/// file is made when missing and stays. The turn ends with the object, or with the process however that ends: a
/// holder that dies leaves nobody waiting.
class FileTurn {
public:
    /// Waits at most `patience` for the turn; then a Failure says that another PC is using the folder.
    FileTurn(const QString& written_path, std::chrono::milliseconds patience);
    ~FileTurn();
    FileTurn(const FileTurn&) = delete;
    FileTurn& operator=(const FileTurn&) = delete;

private:
    int handle_ = -1;
};

}  // namespace sys
