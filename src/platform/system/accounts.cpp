#include "platform/system/accounts.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sys {
namespace {

QString account_of(uid_t id) {
    const passwd* entry = getpwuid(id);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(id);
}

}  // namespace

QString own_account() {
    return account_of(geteuid());
}

bool runs_as_root() {
    return geteuid() == 0;
}

Owner nearest_owner(const QString& path) {
    QString folder = QDir::cleanPath(QDir{}.absoluteFilePath(path));
    struct stat found {};
    while (stat(QFile::encodeName(folder).constData(), &found) != 0 && folder != "/") folder = QFileInfo{folder}.path();
    return {.folder = folder, .account = account_of(found.st_uid), .is_root = found.st_uid == 0};
}

}  // namespace sys
