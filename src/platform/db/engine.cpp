#include "platform/db/engine.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/db/error.h"
#include "platform/system/paths.h"

namespace db {
namespace {

// Only the classic mode lets a second process open the file.
constexpr QByteArrayView configuration = "ServerMode = Classic\nDefaultDbCachePages = 2048\n";

/// `why` says what stands in the way, where it is known.
[[noreturn]] void fail_to_prepare(const QString& folder, const QString& why = {}) {
    QString message = QString{"データベースの作業フォルダー %1 を使用できません。"}.arg(folder);
    if (!why.isEmpty()) message += '\n' + why;
    throw Error{Error::Kind::cannot_connect, message};
}

/// Why the system refused to make or fill the folder, by its error number; empty for none.
QString why_not_made(const QString& folder, int error) {
    return error == 0 ? QString{} : sys::why_not_written(folder, std::error_code{error, std::generic_category()});
}

/// Code is loaded from here, so nobody else may have made the folder or be able to write to it.
QString account_folder() {
    const QString folder = QString{"/tmp/holventa-engine-%1"}.arg(geteuid());
    const int not_made = mkdir(qPrintable(folder), S_IRWXU) == 0 ? 0 : errno;
    struct stat found {};
    if (lstat(qPrintable(folder), &found) != 0) fail_to_prepare(folder, why_not_made(folder, not_made));
    if (!S_ISDIR(found.st_mode) || found.st_uid != geteuid() || (found.st_mode & (S_IWGRP | S_IWOTH))) {
        fail_to_prepare(folder, "ほかのアカウントが作成したか、ほかのアカウントも変更できるフォルダーです。");
    }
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

/// A process of the /proc file system as the engine sees it: whether its number is taken.
struct Process {
    pid_t pid = 0;
    pid_t parent = 0;
    QString name;
    bool has_ended = false;  ///< killed or ended, and not yet collected by its parent
};

std::optional<Process> process_of(const QString& number) {
    QFile stat{"/proc/" + number + "/stat"};
    if (!stat.open(QFile::ReadOnly)) return std::nullopt;
    // "pid (name) state parent ...": the name may hold spaces and brackets of its own.
    const QByteArray line = stat.readAll();
    const qsizetype name_end = line.lastIndexOf(')');
    const QList<QByteArray> after = line.mid(name_end + 2).split(' ');
    if (name_end < 0 || after.size() < 2) return std::nullopt;
    return Process{.pid = number.toInt(),
                   .parent = after[1].toInt(),
                   .name = QString::fromUtf8(line.mid(line.indexOf('(') + 1, name_end - line.indexOf('(') - 1)),
                   .has_ended = after[0] == "Z"};
}

/// Those of this account whose end nobody has collected.
std::vector<Process> ended_programs() {
    std::vector<Process> found;
    for (const QString& number : QDir{"/proc"}.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        struct stat owner {};
        if (!number.front().isDigit() || stat(qPrintable("/proc/" + number), &owner) != 0 || owner.st_uid != geteuid())
            continue;
        if (auto process = process_of(number); process && process->has_ended) found.push_back(*process);
    }
    return found;
}

/// The numbers of this account's processes, this one first.
std::vector<pid_t> account_processes() {
    std::vector<pid_t> found{getpid()};
    for (const QString& number : QDir{"/proc"}.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        struct stat owner {};
        const pid_t pid = number.toInt();
        if (pid <= 0 || pid == getpid() || stat(qPrintable("/proc/" + number), &owner) != 0 ||
            owner.st_uid != geteuid())
            continue;
        found.push_back(pid);
    }
    return found;
}

/// Whether the process maps or holds open a file under `prefix`. One that we may not look into, such as an agent that
/// forbids it, is no user of the engine.
bool uses(pid_t pid, const QByteArray& prefix) {
    const QByteArray base = "/proc/" + QByteArray::number(pid);
    QFile maps{QString::fromUtf8(base + "/maps")};
    if (maps.open(QFile::ReadOnly) && maps.readAll().contains(' ' + prefix)) return true;
    QDir descriptors{QString::fromUtf8(base + "/fd")};
    for (const QString& descriptor : descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::encodeName(QFile::symLinkTarget(descriptors.filePath(descriptor))).startsWith(prefix)) return true;
    }
    return false;
}

QString name_of(pid_t pid) {
    const QFileInfo program{QFile::symLinkTarget(QString{"/proc/%1/exe"}.arg(pid))};
    if (!program.fileName().isEmpty()) return program.fileName();
    const auto process = process_of(QString::number(pid));
    return process ? process->name : QString{};
}

QStringList entries_of(const QString& folder) {
    return QDir{folder}.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

std::vector<LockUser> lock_users(const QString& folder, bool first_only) {
    const QByteArray prefix = (QFileInfo{folder}.canonicalFilePath() + '/').toUtf8();
    std::vector<LockUser> found;
    if (prefix.size() <= 1) return found;
    for (const pid_t pid : account_processes()) {
        if (!uses(pid, prefix)) continue;
        found.push_back({.pid = pid, .name = name_of(pid)});
        if (first_only) break;
    }
    return found;
}

bool clear_abandoned_locks(const QString& folder) {
    const QStringList entries = entries_of(folder);
    if (entries.isEmpty() || !lock_users(folder, true).empty()) return false;
    // The engine also holds a shared lock on each file it uses, which a process that we cannot see, or a tool that has
    // just begun, shows. All are held alone while they go.
    std::vector<int> held;
    const auto release = qScopeGuard([&] { std::ranges::for_each(held, close); });
    for (const QString& entry : entries) {
        const int file =
            open(QFile::encodeName(QDir{folder}.filePath(entry)).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (file < 0) continue;
        held.push_back(file);
        if (flock(file, LOCK_EX | LOCK_NB) != 0) return false;
    }
    for (const QString& entry : entries) QFile::remove(QDir{folder}.filePath(entry));
    return true;
}

QString stall_advice(const QString& folder) {
    QString programs;
    for (const LockUser& user : lock_users(folder)) {
        if (user.pid != getpid()) programs += QString{"　%1（プロセス番号 %2）\n"}.arg(user.name).arg(user.pid);
    }
    return QString{"データベースの応答を待っています。強制終了したプログラムのロックが残っている可能性があります。\n"} +
           (programs.isEmpty()
                ? QString{"このアカウントのプログラムをすべて終了してください。\n"}
                : "このアカウントの次のプログラムを終了してください（応答しないものは強制終了してください）。\n" +
                      programs) +
           QString{
               "このアカウントのプログラムがどれも実行されていない状態で次に起動すると、フォルダー %1 "
               "のファイルが削除され、データベースを使えるようになります。"}
               .arg(folder);
}

LockTurn::LockTurn(const QString& folder)
    : file_{open(qPrintable(folder + ".turn"), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR)} {
    if (file_ < 0) return;  // The engine goes on without the turn, as it did before there was one.
    flock(file_, LOCK_SH);
    if (entries_of(folder).isEmpty() || !lock_users(folder, true).empty()) return;
    // Files that nobody uses: only alone may we look again and clear them, and then attach before the others.
    flock(file_, LOCK_EX);
    clear_abandoned_locks(folder);
}

LockTurn::~LockTurn() {
    if (file_ >= 0) close(file_);
}

QString lock_folder() {
    const QString folder = account_folder() + "/lock";
    errno = 0;
    if (!QDir{}.mkpath(folder)) fail_to_prepare(folder, why_not_made(folder, errno));
    return folder;
}

StallWatch::StallWatch(std::chrono::milliseconds patience)
    : thread_{[this, patience] {
          std::unique_lock lock{mutex_};
          if (answered_.wait_for(lock, patience, [this] { return is_answered_; })) return;
          // Those of our own we collect, and the engine notices within seconds that they have gone.
          for (const Process& ended : ended_programs()) {
              if (ended.parent == getpid()) waitpid(ended.pid, nullptr, WNOHANG);
          }
          const QString said = stall_advice(lock_folder());
          std::fputs(qPrintable(said + '\n'), stderr);
      }} {}

StallWatch::~StallWatch() {
    {
        const std::lock_guard lock{mutex_};
        is_answered_ = true;
    }
    answered_.notify_one();
    thread_.join();
}

QString engine_folder() {
    // Named after its contents, so that an update of Firebird or of the configuration gets a new one.
    const QFileInfo charsets{FIREBIRD_CHARSETS};
    const QString folder = QString{"%1/%2-%3"}
                               .arg(account_folder())
                               .arg(charsets.lastModified().toSecsSinceEpoch())
                               .arg(qChecksum(configuration));
    if (QFileInfo::exists(folder)) return folder;

    // Of two programs that start at once, one renames its draft and the other finds the folder complete.
    errno = 0;
    const QTemporaryDir draft{folder};
    const bool filled = draft.isValid() && fill_engine_folder(draft.path()) && QDir{}.rename(draft.path(), folder);
    const int not_filled = filled ? 0 : errno;
    if (!QFileInfo::exists(folder)) fail_to_prepare(folder, why_not_made(QFileInfo{folder}.path(), not_filled));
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
