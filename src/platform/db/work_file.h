#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>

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

/// The work files that this process found damaged past reading and made anew empty, so that the work that the user
/// had not registered in them is lost, each given once: the user is told once.
QStringList take_lost_work_files();

/// The damage that the engine's full validation finds in a file: 0 when it is sound, none when another process has it
/// open, so that it cannot be validated.
std::optional<int> validation_errors(const QString& path);

}  // namespace db
