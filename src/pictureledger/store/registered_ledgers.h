#pragma once

#include <optional>
#include <vector>

#include "pictureledger/store/work_ledger.h"
#include "platform/system/file_turn.h"

namespace pictureledger {

/// Brings the shared `DAT_SYASIN` of an older database up to date, if this account may.
void upgrade_ledgers(db::Connection& shared);

/// While it lasts, no PC that shares the photo folder registers a ledger of the job or finishes what one left, so that
/// what is read of the job's ledgers meanwhile, rows and photo files, is of one registration. A PC waits for it a
/// minute at most. A PC that may only read the photo folder reads its ledgers all the same, and registers none.
class JobTurn {
public:
    explicit JobTurn(const QString& job, sys::TurnFor use = sys::TurnFor::changing);

    /// Whether no registration can have begun since the turn began: a reader that may not write the folder, where no
    /// PC has registered yet, has nothing to lock and reads again when one has.
    bool undisturbed() const { return turn_.undisturbed(); }

private:
    sys::FileTurn turn_;
};

// Both read a ledger only after finishing what any PC that shares the photo folder left of a registration of the job:
// the rows never come with the photos of an older one.

/// At most a ledger's worth, without their photos.
std::vector<Slot> registered_slots(db::Connection& shared, const Ledger& ledger, const JobTurn& turn);
/// Every registered photo of the job that is still there, process by process. The photos stay in their files, which a
/// job of hundreds would not fit in memory: a slot has its `photo_path` and no `photo`.
std::vector<Slot> registered_photos(db::Connection& shared, const QString& job, const JobTurn& turn);

/// What a registration of the ledger must still find of its rows, read as the ledger is called up: another PC's
/// registration since changes it.
db::Value ledger_version(db::Connection& shared, const Ledger& ledger);

/// Replaces the registered rows and photos by those being edited, in the job's turn, unless another PC has registered
/// the ledger since it was called up as `version`: then it refuses as a conflict, and nothing changes. No registered
/// file is touched until every new one is written and the rows are committed; then the new ones replace them, and
/// `version` is what this PC's next registration must find. A failure after the commit leaves the photos to the PC
/// that reads the ledger next.
void register_ledger(db::Connection& shared, const WorkLedger& work, db::Value& version);
/// Refuses, as registering would and before the user is asked to, a job whose photo folder this PC may not write.
void refuse_unwritable_folder(const QString& job);
/// The file under which a new photo of this PC waits for the rows that name it to be committed.
QString waiting_photo(const QString& photo_path);

/// Puts the photos of a committed registration in place, which a failure or the end of the program interrupted, or
/// takes away those of one that was not committed, or not even begun: the one that an earlier version of the program
/// noted on this PC.
void finish_registration(db::Connection& shared);

}  // namespace pictureledger
