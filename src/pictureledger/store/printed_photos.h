#pragma once

#include <QHash>
#include <QLockFile>
#include <vector>

#include "pictureledger/store/work_ledger.h"

namespace pictureledger {

/// The registered photos of a paper of all photos, as they were when it was made. Its pages are painted later, after
/// the printer or file dialog, and meanwhile another PC may register the same ledger again: the paper would then show
/// other photos beside the texts that it printed, or fail for one that was removed. The copies stay until the next
/// such paper, or the program's end, in a folder of the program's own: two photo ledgers open on one PC do not remove
/// each other's while a preview still shows them.
class PrintedPhotos {
public:
    /// Points each slot at its own copy. A slot whose photo has gone by now is left out, as if it had been missing.
    explicit PrintedPhotos(std::vector<Slot>& photos);
    ~PrintedPhotos();
    PrintedPhotos(const PrintedPhotos&) = delete;
    PrintedPhotos& operator=(const PrintedPhotos&) = delete;

    /// The slot's registered file, by the copy that it points at now.
    QString registered_path(const QString& copy) const { return registered_.value(copy); }

private:
    /// Of each copy.
    QHash<QString, QString> registered_;
    /// Held while the copies are in use.
    QLockFile lock_;
};

}  // namespace pictureledger
