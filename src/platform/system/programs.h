#pragma once

#include <QStringList>
#include <functional>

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

/// Runs the program `folder/name` in this one's place, in that folder, as `./name`. Returns only when it could not,
/// with the system's reason.
QString run_instead(const QString& folder, const QString& name);

/// Hands a document to the desktop, which opens it with its program for such files. False when there is no such file
/// or the desktop cannot be asked; when it has no program for the file, `on_failure` runs later from the event loop.
bool open_document(const QString& written_path, std::function<void()> on_failure);

/// While one lives, `start` and `open_document` only note what it was asked for, and succeeds.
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
