#include "pictureledger/store/printed_photos.h"

#include <QCoreApplication>
#include <QDir>
#include <utility>

#include "pictureledger/store/photo_folder.h"
#include "platform/system/paths.h"
#include "platform/text/failure.h"

namespace pictureledger {
namespace {

const QString work_folder = "..\\LOCAL";
const QString folder = work_folder + "\\pictureledger_print";
const QString cannot_copy = "フォルダーに書き込めません。";

QString own_name() {
    return QString::number(QCoreApplication::applicationPid());
}

QString lock_path() {
    return QDir{sys::resolve(folder)}.filePath(own_name() + ".lock");
}

/// The copies of programs that have ended without removing them, which no lock holds any more.
void remove_left_behind() {
    const QDir copies{sys::resolve(folder)};
    for (const QString& name : copies.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QLockFile lock{copies.filePath(name + ".lock")};
        if (name == own_name() || lock.tryLock(0)) QDir{copies.filePath(name)}.removeRecursively();
    }
}

}  // namespace

PrintedPhotos::PrintedPhotos(std::vector<Slot>& photos) : lock_{lock_path()} {
    // The copies are the program's own: a failure names the folder that the user knows.
    write_own_file(cannot_copy, work_folder, [] { sys::make_folder_path(folder); });
    remove_left_behind();
    // A lock of this program's number is one of an ended program's that had it before. Without the lock the copies
    // are made all the same: only another program's clearing up could reach them.
    QFile::remove(lock_path());
    (void)lock_.tryLock(0);
    const QString own = folder + "\\" + own_name();
    write_own_file(cannot_copy, work_folder, [&] { sys::make_folder_path(own); });
    int number = 0;
    std::erase_if(photos, [&](Slot& slot) {
        const QString copy = QString{"%1\\%2.jpg"}.arg(own).arg(++number);
        try {
            write_own_file(cannot_copy, work_folder, [&] { sys::link_or_copy_file(slot.photo_path, copy); });
        } catch (const Failure&) {
            if (sys::file_exists(slot.photo_path)) throw;
            return true;
        }
        registered_.insert(copy, std::exchange(slot.photo_path, copy));
        return false;
    });
}

PrintedPhotos::~PrintedPhotos() {
    QDir{QDir{sys::resolve(folder)}.filePath(own_name())}.removeRecursively();
}

}  // namespace pictureledger
