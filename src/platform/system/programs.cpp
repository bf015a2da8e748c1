#include "platform/system/programs.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/system/paths.h"

namespace sys {
namespace {

QStringList* recorded_starts = nullptr;
QString assumed_name;

bool is_web_address(const QString& target) {
    return target.startsWith("http://", Qt::CaseInsensitive) || target.startsWith("https://", Qt::CaseInsensitive);
}

bool open_with_desktop(const QString& target) {
    return QProcess::startDetached("xdg-open", {target}, program_folder());
}

}  // namespace

QString program_name() {
    if (!assumed_name.isEmpty()) return assumed_name;
    const QString name = QString::fromLocal8Bit(program_invocation_short_name);
    return name.endsWith(".exe", Qt::CaseInsensitive) ? name.section(u'.', 0, -2) : name;
}

QString computer_name() {
    constexpr int longest_name = 15;
    static const QString name = QSysInfo::machineHostName().section(u'.', 0, 0).left(longest_name).toUpper();
    return name;
}

bool program_exists(const QString& name) {
    // Documents on a shared drive often carry the executable bit; only a file without an extension is a program.
    const QFileInfo file{resolve_program(name)};
    return file.isFile() && file.isExecutable() && file.suffix().isEmpty();
}

bool start(const QString& target) {
    if (recorded_starts) {
        recorded_starts->append(target);
        return true;
    }
    if (is_web_address(target)) return open_with_desktop(target);
    if (program_exists(target)) return QProcess::startDetached(resolve_program(target), {}, program_folder());
    return (file_exists(target) || folder_exists(target)) && open_with_desktop(resolve(target));
}

bool open_document(const QString& written_path, std::function<void()> on_failure) {
    if (recorded_starts) {
        recorded_starts->append(written_path);
        return true;
    }
    if (!file_exists(written_path)) return false;
    // The desktop's opener may wait for the viewer to close, so it is not waited for; it lives at most as long as the
    // program, and tells how it ended.
    auto* opener = new QProcess{QCoreApplication::instance()};
    opener->setWorkingDirectory(program_folder());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, on_failure = std::move(on_failure)](int code, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         if (status != QProcess::NormalExit || code != 0) on_failure();
                     });
    opener->start("xdg-open", {resolve(written_path)});
    if (opener->waitForStarted()) return true;
    delete opener;
    return false;
}

StartRecorder::StartRecorder() : previous_{std::exchange(recorded_starts, &started_)} {}

StartRecorder::~StartRecorder() {
    recorded_starts = previous_;
}

QString run_instead(const QString& folder, const QString& name) {
    if (chdir(QFile::encodeName(folder).constData()) == 0) {
        const QByteArray started_as = QFile::encodeName("./" + name);
        char* const arguments[] = {const_cast<char*>(started_as.constData()), nullptr};
        execv(started_as.constData(), arguments);
    }
    return QString::fromLocal8Bit(std::strerror(errno));
}

AssumedName::AssumedName(const QString& name) : previous_{std::exchange(assumed_name, name)} {}

AssumedName::~AssumedName() {
    assumed_name = previous_;
}

}  // namespace sys
