#include "platform/system/file_turn.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstring>

#include "platform/system/paths.h"
#include "platform/text/failure.h"

namespace sys {
namespace {

constexpr std::chrono::milliseconds between_tries{20};

/// A lock of the open file, not of the process: two turns of one process wait for each other as well, and closing
/// another handle of the same file does not end it.
bool try_lock(int handle) {
    struct flock whole {
        .l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = 0, .l_len = 0
    };
    return fcntl(handle, F_OFD_SETLK, &whole) == 0;
}

}  // namespace

FileTurn::FileTurn(const QString& written_path, std::chrono::milliseconds patience) {
    const QString path = resolve(written_path);
    handle_ = open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (handle_ < 0) {
        throw Failure{
            QString{"ファイルを開けません。\n%1\n%2"}.arg(path, QString::fromLocal8Bit(std::strerror(errno)))};
    }
    for (const QDeadlineTimer deadline{patience}; !try_lock(handle_);) {
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            const QString reason = QString::fromLocal8Bit(std::strerror(errno));
            close(handle_);
            throw Failure{QString{"ファイルをロックできません。\n%1\n%2"}.arg(path, reason)};
        }
        if (deadline.hasExpired()) {
            close(handle_);
            throw Failure{QString{"他のPCが使用中です。しばらく待ってから、もう一度操作してください。\n%1"}.arg(
                QFileInfo{path}.absolutePath())};
        }
        QThread::msleep(between_tries.count());
    }
}

FileTurn::~FileTurn() {
    close(handle_);
}

}  // namespace sys
