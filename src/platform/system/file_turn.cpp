#include "platform/system/file_turn.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>

#include "platform/system/paths.h"
#include "platform/text/failure.h"

namespace sys {
namespace {

constexpr std::chrono::milliseconds between_tries{20};

/// A lock of the open file, not of the process: two turns of one process wait for each other as well, and closing
/// another handle of the same file does not end it.
bool try_lock(int handle, short type) {
    struct flock whole {
        .l_type = type, .l_whence = SEEK_SET, .l_start = 0, .l_len = 0
    };
    return fcntl(handle, F_OFD_SETLK, &whole) == 0;
}

/// This account may not make or change the file, as in a folder shared read-only or closed to it.
bool is_refused(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

/// A field of the mount table, whose blanks and backslashes are written as octal escapes.
QString unescaped(QStringView field) {
    QString plain;
    for (qsizetype at = 0; at < field.size(); ++at) {
        if (field[at] == '\\' && at + 3 < field.size()) {
            bool octal = false;
            const int code = field.mid(at + 1, 3).toInt(&octal, 8);
            if (octal) {
                plain += QChar(code);
                at += 3;
                continue;
            }
        }
        plain += field[at];
    }
    return plain;
}

bool lies_under(const QString& path, const QString& mount_point) {
    return mount_point == "/" || path == mount_point || path.startsWith(mount_point + '/');
}

/// What a file system of this type, mounted with these options, keeps of a lock on this computer alone.
QString local_only(const QString& type, const QStringList& options) {
    if (type == "nfs" || type == "nfs4") {
        for (const char* option : {"nolock", "local_lock=posix", "local_lock=all"}) {
            if (options.contains(QLatin1String{option})) return type + ' ' + option;
        }
    }
    if ((type == "cifs" || type == "smb3") && options.contains("nobrl")) return type + " nobrl";
    // Neither passes a lock on to the other end.
    if (type == "fuse.sshfs" || type == "fuse.gvfsd-fuse") return type;
    return {};
}

}  // namespace

QString locks_stay_on_this_pc(const QString& mount_table, const QString& path) {
    QString mount_point;
    QString reason;
    for (const QString& line : mount_table.split('\n', Qt::SkipEmptyParts)) {
        // id parent device root mount-point options [optional fields] - type source super-options
        const QStringList fields = line.split(' ');
        const qsizetype separator = fields.indexOf("-");
        if (fields.size() < 6 || separator < 6 || separator + 3 >= fields.size()) continue;
        const QString point = unescaped(fields[4]);
        // The later of two mounts on one point hides the earlier.
        if (!lies_under(path, point) || point.size() < mount_point.size()) continue;
        mount_point = point;
        reason = local_only(fields[separator + 1], fields[5].split(',') + fields[separator + 3].split(','));
    }
    return reason;
}

FileTurn::FileTurn(const QString& written_path, std::chrono::milliseconds patience, TurnFor use)
    : path_{resolve(written_path)} {
    const QString& path = path_;
    short lock = F_WRLCK;
    const QString folder = QFileInfo{path}.absolutePath();
    // A lock file that may still be written, in a folder that may not, is no turn to change what lies in the folder.
    int not_opened =
        use == TurnFor::changing && access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0 && is_refused(errno)
            ? errno
            : 0;
    if (not_opened == 0) {
        handle_ = open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        not_opened = handle_ < 0 ? errno : 0;
    }
    if (is_refused(not_opened) && use == TurnFor::changing) {
        throw Failure{
            QString{"フォルダーに書き込めません。\n%1\n%2\n"
                    "このPCのアカウントがこのフォルダーにファイルを作成・変更できるようにしてください。"}
                .arg(folder, why_not_written(folder, std::error_code{not_opened, std::generic_category()}))};
    }
    // Also where the folder is missing and this account may not make it.
    if ((is_refused(not_opened) || not_opened == ENOENT) && use == TurnFor::reading) {
        lock = F_RDLCK;
        handle_ = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (handle_ < 0 && errno == ENOENT) return;
    }
    // The file is the program's own: the user knows the folder.
    if (handle_ < 0) {
        const std::error_code failure{errno, std::generic_category()};
        throw Failure{QString{"フォルダーを使用できません。\n%1\n%2"}.arg(folder, why_not_written(path, failure))};
    }
    // Such a lock would be granted here while another PC holds its own: better no turn than two at once.
    QFile mounts{"/proc/self/mountinfo"};
    if (mounts.open(QIODevice::ReadOnly)) {
        const QString reason =
            locks_stay_on_this_pc(QString::fromUtf8(mounts.readAll()), QFileInfo{path}.canonicalFilePath());
        if (!reason.isEmpty()) {
            close(handle_);
            throw Failure{
                QString{"このフォルダーは、他のPCとロックを分け合えない共有です（%1）。\n%2\n"
                        "ロックの効く共有としてマウントし直してください（NFS は nolock と local_lock なし、"
                        "SMB は nobrl なし）。"}
                    .arg(reason, QFileInfo{path}.absolutePath())};
        }
    }
    for (const QDeadlineTimer deadline{patience}; !try_lock(handle_, lock);) {
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            const QString reason = why_not_written(path, std::error_code{errno, std::generic_category()});
            close(handle_);
            throw Failure{QString{"フォルダーをロックできません。\n%1\n%2"}.arg(folder, reason)};
        }
        if (deadline.hasExpired()) {
            close(handle_);
            throw Failure{QString{"他のPCが使用中です。しばらく待ってから、もう一度操作してください。\n%1"}.arg(
                QFileInfo{path}.absolutePath())};
        }
        QThread::msleep(between_tries.count());
    }
}

bool FileTurn::undisturbed() const {
    // Whoever takes a turn makes the file first.
    return handle_ >= 0 || !QFileInfo::exists(path_);
}

FileTurn::~FileTurn() {
    if (handle_ >= 0) close(handle_);
}

}  // namespace sys
