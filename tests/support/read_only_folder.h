#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>

namespace test {

/// While it lives, the program may only read the folder and what lies in it, as on a share mounted read-only. Root may
/// write wherever permissions say not to, so for root the folder is mounted read-only over itself, in a mount table of
/// this thread's own that nothing outside the test sees; for any other account its permissions say so.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : path_{QFile::encodeName(path)} {
        if (geteuid() == 0) {
            mounted_ = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                       mount(path_.constData(), path_.constData(), nullptr, MS_BIND, nullptr) == 0;
            works_ =
                mounted_ && mount(nullptr, path_.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        } else {
            set_permissions(QFile::ReadUser | QFile::ExeUser);
            works_ = access(path_.constData(), W_OK) != 0;
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder() {
        if (mounted_) {
            umount2(path_.constData(), MNT_DETACH);
        } else if (geteuid() != 0) {
            set_permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        }
    }

    /// False where neither way can be had here.
    bool works() const { return works_; }

private:
    /// Of the folder and all in it, as a share that this account may only read gives them; files never execute.
    void set_permissions(QFile::Permissions folders) {
        const QString root = QFile::decodeName(path_);
        QDirIterator entries{root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories};
        while (entries.hasNext()) {
            const QString entry = entries.next();
            const bool is_folder = entries.fileInfo().isDir();
            QFile::setPermissions(entry, is_folder ? folders : folders & ~QFile::Permissions{QFile::ExeUser});
        }
        QFile::setPermissions(root, folders);
    }

    QByteArray path_;
    bool mounted_ = false;
    bool works_ = false;
};

}  // namespace test
