#include "platform/system/paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/system/accounts.h"
#include "platform/system/files.h"
#include "platform/system/settings.h"
#include "platform/text/failure.h"

namespace sys {
namespace {

constexpr QStringView program_suffix = u".exe";

bool starts_with_drive(const QString& path) {
    return path.size() >= 2 && path[1] == u':' && path[0].unicode() < 0x80 && path[0].isLetter();
}

QString absolute_path(QString path) {
    if (starts_with_drive(path)) {
        const QString key = QStringLiteral("drive_") + path[0].toLower();
        path = setting(key, "../" + key) + '/' + path.mid(2);
    }
    path.replace(u'\\', u'/');
    return QDir::cleanPath(path.startsWith(u'/') ? path : program_folder() + '/' + path);
}

QString existing_spelling(const QString& folder, const QString& name) {
    if (QFileInfo::exists(folder + name)) return name;
    QDirIterator entries{folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot};
    while (entries.hasNext()) {
        entries.next();
        if (entries.fileName().compare(name, Qt::CaseInsensitive) == 0) return entries.fileName();
    }
    return name;
}

/// `headline` says what was not done, as "ファイルを削除できません。".
Failure not_changed(const char* headline, const QString& path, int error) {
    const QString folder = QFileInfo{path}.absolutePath();
    const QString reason = error == ENOENT ? QString{"ファイルが見つかりません。"}
                                           : why_not_written(folder, std::error_code{error, std::generic_category()});
    return Failure{QString{"%1\n%2\n%3"}.arg(headline, path, reason)};
}

}  // namespace

QString why_not_written(const QString& path, const std::error_code& failure) {
    using std::errc;
    if (failure == errc::permission_denied || failure == errc::operation_not_permitted) {
        const Owner owner = nearest_owner(path);
        const QString denied = QString{"%1 に書き込む権限がありません。\n"}.arg(owner.folder);
        // A folder of the program's own account keeps it out only by the folder's own permissions.
        if (owner.account == own_account()) {
            return denied +
                   QString{"このプログラムのアカウント %1 のフォルダーですが、書き込みが許可されていません。"}.arg(
                       owner.account);
        }
        return denied + QString{"%1 の所有者は %2、このプログラムのアカウントは %3 です。"}.arg(
                            owner.folder, owner.account, own_account());
    }
    if (failure == errc::not_a_directory || failure == errc::file_exists) return "途中に同じ名前のファイルがあります。";
    if (failure == errc::read_only_file_system) return "読み取り専用のフォルダーです。";
    if (failure == errc::no_space_on_device) return "ディスクに空きがありません。";
    // What a file that would pass the size that the system allows it meets, as on a nearly full disk.
    if (failure == errc::file_too_large) return "ディスクの空きが足りないか、ファイルが大きすぎます。";
    // What the system answers where a folder that exists admits of no new entries, as under /proc.
    if (failure == errc::no_such_file_or_directory) return "この場所にはフォルダーを作成できません。";
    if (failure == errc::filename_too_long) return "名前が長すぎます。";
    if (failure == errc::too_many_symbolic_link_levels) return "途中のリンクが循環しています。";
    if (failure == errc::io_error) return "ディスクの読み書きに失敗しました。";
    if (failure == errc::is_a_directory) return "同じ名前のフォルダーがあります。";
    // What a share answers that passes no locks on to its server.
    if (failure == errc::no_lock_available) return "この場所ではロックが使えません。";
    if (failure == errc::device_or_resource_busy || failure == errc::text_file_busy) {
        return "他のプログラムが使用中です。";
    }
    return QString{"システムのエラーです (%1)。"}.arg(failure.value());
}

Failure temporary_file_failure(const QString& headline, int error) {
    const QString folder = QDir::tempPath();
    // A write that stops short, as on a full disk, may leave no error of its own.
    const std::error_code failure{error != 0 ? error : EIO, std::generic_category()};
    return Failure{QString{"%1\n%2\n%3"}.arg(headline, folder, why_not_written(folder, failure))};
}

QString program_folder() {
    return QDir::currentPath();
}

QString resolve(const QString& written_path) {
    const QString path = absolute_path(written_path);
    if (QFileInfo::exists(path)) return path;
    QString resolved;
    for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
        resolved += u'/';
        resolved += existing_spelling(resolved, name);
    }
    return resolved;
}

QString resolve_program(const QString& written_name) {
    const bool has_suffix = written_name.endsWith(program_suffix, Qt::CaseInsensitive);
    return resolve(has_suffix ? written_name.chopped(program_suffix.size()) : written_name);
}

bool file_exists(const QString& written_path) {
    return QFileInfo{resolve_program(written_path)}.isFile() ||
           (written_path.endsWith(program_suffix, Qt::CaseInsensitive) && QFileInfo{resolve(written_path)}.isFile());
}

bool folder_exists(const QString& written_path) {
    return !written_path.isEmpty() && QFileInfo{resolve(written_path)}.isDir();
}

bool may_write_in(const QString& written_folder) {
    const QString folder = nearest_owner(resolve(written_folder)).folder;
    return access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

qint64 file_length(const QString& written_path) {
    const QFileInfo file{resolve(written_path)};
    return file.isFile() ? file.size() : 0;
}

QStringList file_names(const QString& written_folder, const QString& pattern) {
    return QDir{resolve(written_folder), pattern, QDir::Name | QDir::IgnoreCase, QDir::Files | QDir::Hidden}
        .entryList();
}

void make_folder_path(const QString& written_path) {
    const QString path = resolve(written_path);
    std::error_code failure;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), failure);
    if (failure) throw Failure{"フォルダーを作成できません。\n" + path + '\n' + why_not_written(path, failure)};
}

void remove_file(const QString& written_path) {
    const QString path = resolve(written_path);
    if (QFileInfo{path}.isFile() && std::remove(QFile::encodeName(path)) != 0) {
        throw not_changed("ファイルを削除できません。", path, errno);
    }
}

void copy_file(const QString& written_source, const QString& written_target) {
    const auto bytes = read_bytes(written_source);
    if (!bytes) throw Failure{"ファイルが見つかりません。\n" + written_source};
    write_bytes(written_target, *bytes);
}

void link_or_copy_file(const QString& written_source, const QString& written_target) {
    // Only the folder takes the spelling that exists: looking for another spelling of a name that is not there would
    // read the whole folder for each of a paper's hundreds of photos.
    const QFileInfo written{absolute_path(written_target)};
    const QString target = resolve(written.path()) + '/' + written.fileName();
    if (QFileInfo{target}.isFile() && std::remove(QFile::encodeName(target)) != 0) {
        throw not_changed("ファイルを削除できません。", target, errno);
    }
    std::error_code not_linked;
    std::filesystem::create_hard_link(QFile::encodeName(resolve(written_source)).toStdString(),
                                      QFile::encodeName(target).toStdString(), not_linked);
    if (not_linked) return copy_file(written_source, target);
    sync_folder_of(target);
}

void rename_file(const QString& written_source, const QString& written_target) {
    const QString target = resolve(written_target);
    if (std::rename(QFile::encodeName(resolve(written_source)), QFile::encodeName(target)) != 0) {
        throw not_changed("ファイルを置き換えられません。", target, errno);
    }
    sync_folder_of(target);
}

void sync_folder_of(const QString& path) {
    const QString folder = QFileInfo{path}.absolutePath();
    // A folder that this account may change but not read cannot be opened to be synced; its entry stands all the same.
    const int handle = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    // A file system that keeps no entries of its own to write, as some shares, says that it cannot.
    const bool synced = fsync(handle) == 0 || errno == EINVAL || errno == ENOTSUP || errno == ENOSYS;
    const int error = errno;
    close(handle);
    if (!synced) throw not_changed("ファイルを保存できません。", path, error);
}

}  // namespace sys
