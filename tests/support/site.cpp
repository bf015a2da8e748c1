#include "support/site.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include "platform/system/settings.h"
#include "platform/text/failure.h"
#include "sitesetup/programs.h"

namespace test {
namespace {

using Contents = Site::Contents;

const QString database_name = QStringLiteral("/HOLVENTA.FDB");

QString name_of(Contents contents) {
    return QStringList{"empty", "sample", "large"}.at(static_cast<int>(contents));
}

/// A template serves for the day it was made on, unless `sitesetup` has changed since. The large one is slow to make,
/// so it outlasts changes of the platform, which only link the command anew.
bool is_current(const QFileInfo& database, Contents contents) {
    const QFileInfo maker{contents == Contents::large ? SITESETUP_LIBRARY : SITESETUP_PROGRAM};
    return database.exists() && database.lastModified() > maker.lastModified() &&
           database.lastModified().date() == QDate::currentDate();
}

void run_sitesetup(const QString& folder, Contents contents) {
    QStringList arguments{folder, "--admin", Site::administrator.id};
    if (contents != Contents::empty) arguments << "--" + name_of(contents);

    QProcess command;
    command.start(SITESETUP_PROGRAM, arguments);
    command.write(Site::administrator.password.toUtf8() + '\n');
    if (!command.waitForFinished(-1) || command.exitStatus() != QProcess::NormalExit || command.exitCode() != 0) {
        throw Failure{"sitesetup failed: " + QString::fromUtf8(command.readAllStandardError())};
    }
}

/// Tests run side by side: the first to find the template out of date makes it, while the others wait.
QString template_database(Contents contents) {
    const QString folder = QDir{SITE_TEMPLATES}.filePath(name_of(contents));
    QDir{}.mkpath(SITE_TEMPLATES);
    QLockFile lock{folder + ".lock"};
    lock.setStaleLockTime(0);
    const QString database = folder + database_name;
    if (is_current(QFileInfo{database}, contents)) return database;

    if (!lock.lock()) throw Failure{"cannot lock " + folder};
    if (!is_current(QFileInfo{database}, contents)) {
        QDir{folder}.removeRecursively();
        run_sitesetup(folder, contents);
    }
    return database;
}

}  // namespace

Site::Site(Contents contents) : previous_working_folder_{QDir::currentPath()} {
    const QString database = folder() + database_name;
    const QString program_folder = folder() + "/exe";
    if (!folder_.isValid() || !QFile::copy(template_database(contents), database) || !QDir{}.mkdir(program_folder)) {
        throw Failure{"cannot make a site in " + folder()};
    }
    sitesetup::link_programs(QFileInfo{SITESETUP_PROGRAM}.path(), program_folder);
    QDir{}.mkdir(folder() + "/LOCAL");
    QDir::setCurrent(program_folder);
    shared_ = std::make_unique<db::Connection>(db::Address{.path = database});
}

Site::~Site() {
    shared_.reset();
    QDir::setCurrent(previous_working_folder_);
}

void Site::set_setting(const QString& key, const QString& value) {
    sys::set_setting(key, value);
}

}  // namespace test
