#pragma once

#include <QStringList>

namespace sys {

/// The name that this program was started by, without folder or ".exe". A link gives its own name.
QString program_name();

/// The host name in capitals, without its domain and at most 15 characters long, as `PC_NAME` columns hold it.
QString computer_name();

/// Whether "name" or "name.exe" is a program in the program folder.
bool program_exists(const QString& name);

/// Starts a program in the program folder, or hands a document, a folder or a web address to the desktop, and does not
/// wait for it. False when there is no such thing or it could not be started. No shell is involved.
bool start(const QString& target);

/// While one lives, `start` only notes what it was asked for, and succeeds.
class StartRecorder {
public:
    StartRecorder();
    StartRecorder(const StartRecorder&) = delete;
    StartRecorder& operator=(const StartRecorder&) = delete;
    ~StartRecorder();

    const QStringList& started() const { return started_; }

private:
    mutable QStringList started_;
    QStringList* previous_;
};

/// While one lives, `program_name` gives its name: a test runs as any program or edition.
class AssumedName {
public:
    explicit AssumedName(const QString& name);
    AssumedName(const AssumedName&) = delete;
    AssumedName& operator=(const AssumedName&) = delete;
    ~AssumedName();

private:
    QString previous_;
};

}  // namespace sys
