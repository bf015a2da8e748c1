#pragma once

#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// The embedded engine, set up so that several programs can have one file open.

namespace db {

/// Points the client library at our configuration and lock folder. It reads them once, so this precedes its first call.
///
/// All programs with a file open must share one lock folder, an account cannot use another's, and a process cannot
/// change its own. So there is one folder per account, whatever the site and however the program was started.
void prepare_engine();

/// At its first use the client library takes over SIGTERM and Ctrl+C, closes the databases on them, and lets the
/// process live on. This makes them end the process again; what is committed is safe.
void take_back_signals();

/// Where the engine keeps the locks of every file that the account's programs have open.
QString lock_folder();

/// The folder with the configuration and the character sets, for a server to start from as well.
QString engine_folder();

/// A live process of this account that maps or holds open a file of a lock folder.
struct LockUser {
    pid_t pid = 0;
    QString name;
};

/// Those that use the folder's files, this process included. Every user of the engine maps or opens them, and a killed
/// process does neither, even before its parent has collected it. With `first_only` the search ends at the first.
std::vector<LockUser> lock_users(const QString& folder, bool first_only = false);

/// Removes the folder's files when no live process uses them: a lock table left by dead processes can keep every
/// later attachment waiting for ever, and the engine makes a fresh one. Returns whether it removed any.
bool clear_abandoned_locks(const QString& folder);

/// What to do when the engine keeps an attachment waiting: which programs to end, and what the next start then clears.
QString stall_advice(const QString& folder);

/// One program's turn at a lock folder, through a file beside it: attachments share it, and clearing what dead
/// processes left takes it alone, so that nobody clears what another is just making. Clears on the way in.
class LockTurn {
public:
    explicit LockTurn(const QString& folder);
    ~LockTurn();
    LockTurn(const LockTurn&) = delete;
    LockTurn& operator=(const LockTurn&) = delete;

private:
    int file_ = -1;
};

/// Watches a call into the engine that can wait for another process's lock. The engine counts a process as running
/// while its number exists, and that of a killed program exists until its parent collects it: until then its locks
/// hold every other program of the account. After `patience` without an answer the watch collects such programs of
/// this process's own, after which the engine goes on by itself, and says on the error output what to do should it not.
/// `Session` tells the same at the first use of an attachment made ahead, in a window.
class StallWatch {
public:
    explicit StallWatch(std::chrono::milliseconds patience = std::chrono::seconds{5});
    ~StallWatch();
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable answered_;
    bool is_answered_ = false;
    std::thread thread_;
};

/// Marks a database file as open under our lock folder. Engines with different lock folders would not see each other's
/// locks and would corrupt the file, so the constructor throws while a program of another account holds a claim.
class FileClaim {
public:
    explicit FileClaim(const QString& path);

private:
    QFile file_;
};

}  // namespace db
