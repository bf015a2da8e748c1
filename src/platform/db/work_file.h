#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace db {

/// What became of a work file that a process left open when it died.
enum class Mending {
    none,      ///< It was closed properly, or it is new.
    checked,   ///< It was found sound.
    restored,  ///< It was damaged, and made anew with every row that could be read.
    emptied,   ///< It was damaged past reading, and made anew empty; the damaged file is kept beside it.
};

/// A database file that only the programs of this PC open, and that a process may have left half written when it
/// was killed. While this is held, the file is marked as in use. At the first opening after a process died with it
/// in use, the file is validated, and made anew when it is damaged, before any of its rows is read.
class WorkFile {
public:
    explicit WorkFile(const QString& path);
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;
    ~WorkFile();

    Mending mending() const { return mending_; }

private:
    QString path_;
    QFile in_use_;
    Mending mending_ = Mending::none;
};

/// What the connections that are handed it make of their work files, as a program's first start on a PC makes them:
/// each file that was missing as it is created, then each definition that runs in it; and the files that were damaged
/// past reading and made anew empty. It outlives those connections.
class MakingWatch {
public:
    /// `file` is the file's name, such as "schedwork.fdb"; `made` is empty for the file itself, else the name of the
    /// table, generator or index that is made or changed.
    using Heard = std::function<void(const QString& file, const QString& made)>;

    MakingWatch() = default;
    MakingWatch(const MakingWatch&) = delete;
    MakingWatch& operator=(const MakingWatch&) = delete;

    /// Hears the steps from now on; an empty function stops hearing.
    void listen(Heard heard) { heard_ = std::move(heard); }
    /// For the database layer: a step of making the file at `path`.
    void tell(const QString& path, const QString& made) const;

    /// For the owner of a work file that was made anew empty, so that the work that the user had not registered in
    /// it is lost.
    void tell_lost(const QString& path) { lost_ << path; }
    /// The files lost since the last call, each given once: the user is told once.
    QStringList take_lost() { return std::exchange(lost_, {}); }

private:
    Heard heard_;
    QStringList lost_;
};

/// The damage that the engine's full validation finds in a file: 0 when it is sound, none when another process has it
/// open, so that it cannot be validated.
std::optional<int> validation_errors(const QString& path);

}  // namespace db
