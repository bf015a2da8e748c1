#include "platform/db/engine.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <clocale>
#include <csignal>

#include "platform/db/error.h"

namespace db {
namespace {

// Only the classic mode lets a second process open the file.
constexpr QByteArrayView configuration = "ServerMode = Classic\nDefaultDbCachePages = 2048\n";

[[noreturn]] void fail_to_prepare(const QString& folder) {
    throw Error{Error::Kind::cannot_connect, QString{"データベースの作業フォルダ %1 を使用できません。"}.arg(folder)};
}

/// Code is loaded from here, so nobody else may have made the folder or be able to write to it.
QString account_folder() {
    const QString folder = QString{"/tmp/holventa-engine-%1"}.arg(geteuid());
    mkdir(qPrintable(folder), S_IRWXU);
    struct stat found {};
    const bool ours = lstat(qPrintable(folder), &found) == 0 && S_ISDIR(found.st_mode) && found.st_uid == geteuid();
    if (!ours || (found.st_mode & (S_IWGRP | S_IWOTH))) fail_to_prepare(folder);
    return folder;
}

QString lock_folder() {
    const QString folder = account_folder() + "/lock";
    if (!QDir{}.mkpath(folder)) fail_to_prepare(folder);
    return folder;
}

/// The engine loads the character sets only from its own folder, and not through a link.
bool fill_engine_folder(const QDir& folder) {
    QFile settings{folder.filePath("firebird.conf")};
    return folder.mkdir("intl") && QFile::copy(FIREBIRD_CHARSETS, folder.filePath("intl/libfbintl.so")) &&
           settings.open(QFile::WriteOnly) && settings.write(configuration.toByteArray()) > 0 && settings.flush();
}

/// The client library converts file names to the encoding of the environment's locale.
void use_utf8_locale() {
    if (std::setlocale(LC_CTYPE, "") && QByteArrayView{nl_langinfo(CODESET)} == QByteArrayView{"UTF-8"}) return;
    qputenv(qEnvironmentVariableIsEmpty("LC_ALL") ? "LC_CTYPE" : "LC_ALL", "C.UTF-8");
    std::setlocale(LC_CTYPE, "");
}

/// Whether anyone else holds a lock on these bytes; a length of 0 runs to the end.
bool is_locked(const QFile& file, off_t start, off_t length) {
    struct flock range {
        .l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = start, .l_len = length
    };
    return fcntl(file.handle(), F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

}  // namespace

QString engine_folder() {
    // Named after its contents, so that an update of Firebird or of the configuration gets a new one.
    const QFileInfo charsets{FIREBIRD_CHARSETS};
    const QString folder = QString{"%1/%2-%3"}
                               .arg(account_folder())
                               .arg(charsets.lastModified().toSecsSinceEpoch())
                               .arg(qChecksum(configuration));
    if (QFileInfo::exists(folder)) return folder;

    // Of two programs that start at once, one renames its draft and the other finds the folder complete.
    const QTemporaryDir draft{folder};
    if (draft.isValid() && fill_engine_folder(draft.path())) QDir{}.rename(draft.path(), folder);
    if (!QFileInfo::exists(folder)) fail_to_prepare(folder);
    return folder;
}

void prepare_engine() {
    [[maybe_unused]] static const bool prepared = [] {
        use_utf8_locale();
        qputenv("FIREBIRD", engine_folder().toUtf8());
        qputenv("FIREBIRD_LOCK", lock_folder().toUtf8());
        return true;
    }();
}

void take_back_signals() {
    for (const int signal : {SIGTERM, SIGINT}) std::signal(signal, SIG_DFL);
}

FileClaim::FileClaim(const QString& path) : file_{path} {
    if (!file_.open(QFile::ReadOnly)) return;  // The engine says what is wrong with the file.

    // Each account locks a byte of its own. These advisory locks end with the process and do not disturb the engine's.
    const off_t own = off_t{geteuid()} + 1;
    struct flock range {
        .l_type = F_RDLCK, .l_whence = SEEK_SET, .l_start = own, .l_len = 1
    };
    fcntl(file_.handle(), F_OFD_SETLK, &range);
    if (is_locked(file_, 0, own) || is_locked(file_, own + 1, 0)) {
        throw Error{Error::Kind::cannot_connect,
                    QString{"データベース %1 は別のアカウントで使用中です。\n"
                            "複数のアカウントで同時に使うには、データベースサーバーを指定してください。"}
                        .arg(path)};
    }
}

}  // namespace db

#ifdef __SANITIZE_ADDRESS__
/// Firebird never frees its converters for file names, nor all the numbers of a login to a server. A process has only
/// this one list, so it also names the two desktop libraries that keep memory to the end.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:iconv_open\nleak:libtommath\nleak:libdbus-1\nleak:libfontconfig\n";
}
#endif
