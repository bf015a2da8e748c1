#pragma once

#include <QFile>
#include <QString>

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

/// The folder with the configuration and the character sets, for a server to start from as well.
QString engine_folder();

/// Marks a database file as open under our lock folder. Engines with different lock folders would not see each other's
/// locks and would corrupt the file, so the constructor throws while a program of another account holds a claim.
class FileClaim {
public:
    explicit FileClaim(const QString& path);

private:
    QFile file_;
};

}  // namespace db
