#include "pictureledger/store/printed_photos.h"

#include <QDir>

#include "platform/system/paths.h"
#include "platform/text/failure.h"

namespace pictureledger {
namespace {

const QString folder = "..\\LOCAL\\pictureledger_print";

void remove_copies() {
    QDir{sys::resolve(folder)}.removeRecursively();
}

}  // namespace

PrintedPhotos::PrintedPhotos(std::vector<Slot>& photos) {
    // What a sudden end left behind.
    remove_copies();
    sys::make_folder_path(folder);
    int number = 0;
    std::erase_if(photos, [&](Slot& slot) {
        const QString copy = QString{"%1\\%2.jpg"}.arg(folder).arg(++number);
        try {
            sys::link_or_copy_file(slot.photo_path, copy);
        } catch (const Failure&) {
            if (sys::file_exists(slot.photo_path)) throw;
            return true;
        }
        slot.photo_path = copy;
        return false;
    });
}

PrintedPhotos::~PrintedPhotos() {
    remove_copies();
}

}  // namespace pictureledger
