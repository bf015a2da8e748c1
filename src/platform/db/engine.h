#pragma once

#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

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

/// Watches a call into the engine that can wait for another process's lock. The engine counts a process as running
/// while its number exists, and that of a killed program exists until its parent collects it: until then its locks
/// hold every other program of the account. After `patience` without an answer the watch collects such programs of
/// this process's own, after which the engine goes on by itself, and says on the error output what to do should it not.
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
