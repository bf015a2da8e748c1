#include "pictureledger/store/registered_ledgers.h"

#include <QFile>
#include <QScopeGuard>
#include <functional>

#include "pictureledger/store/note_columns.h"
#include "pictureledger/store/photo_folder.h"
#include "platform/db/rows_version.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"

namespace pictureledger {
namespace {

const QString of_ledger = " from DAT_SYASIN where K_NO = :K_NO and CD1 = :CD1 and CD2 = :CD2";

db::Values key_of(const Ledger& ledger) {
    return {{"K_NO", ledger.job}, {"CD1", ledger.process.section}, {"CD2", ledger.process.step}};
}

db::RowSet rows_of(const Ledger& ledger) {
    return {"DAT_SYASIN", "K_NO = :K_NO and CD1 = :CD1 and CD2 = :CD2", key_of(ledger)};
}

const QString registered_elsewhere =
    "この工事写真台帳は他のパソコンで登録されています。\n"
    "工事写真台帳を呼び出し直してから登録してください。";

/// A registration whose rows may be committed while its photos are not all in place. Its note lies in the job folder
/// from before the first new photo is written until every photo is in place, so that whichever PC reads the ledger next
/// finishes it, and neither a failed rename nor a sudden end leaves rows that name photos of an older registration.
struct Pending {
    QString pc;  ///< Which PC wrote the note and the new photos.
    Ledger ledger;
    qint64 version = 0;    ///< The transaction that wrote the rows.
    QStringList replaced;  ///< Photos whose new file waits under `staged`.
    QStringList emptied;   ///< Photos to remove once the rows are committed.

    QString staged(const QString& path) const { return path + '.' + pc + ".new"; }
};

const QString note_prefix = "registration.";
const QString note_suffix = ".txt";
/// Where an earlier version of the program kept the note of this PC's registration, its PC the computer's name.
const QString local_note = "..\\LOCAL\\pictureledger_registration.txt";
const QString replaced_mark = "+";
const QString emptied_mark = "-";

QString note_of(const QString& folder, const QString& pc) {
    return folder + '\\' + note_prefix + pc + note_suffix;
}

QStringList lines_of(const Pending& pending) {
    QStringList lines{QString::number(pending.version), pending.ledger.job,
                      QString::number(pending.ledger.process.section), QString::number(pending.ledger.process.step)};
    for (const QString& path : pending.replaced) lines << replaced_mark + path;
    for (const QString& path : pending.emptied) lines << emptied_mark + path;
    return lines;
}

Pending pending_of(const QString& pc, const QStringList& lines) {
    Pending pending{.pc = pc,
                    .ledger = {.job = lines.value(1),
                               .process = {.section = lines.value(2).toInt(), .step = lines.value(3).toInt()}},
                    .version = lines.value(0).toLongLong()};
    for (const QString& line : lines.mid(4)) {
        if (line.startsWith(replaced_mark)) pending.replaced << line.mid(1);
        if (line.startsWith(emptied_mark)) pending.emptied << line.mid(1);
    }
    return pending;
}

/// Puts the new photos in place, or takes them away when the rows were not committed. Each step may be done already,
/// by this PC or by another one that is finishing the same registration at the same time.
void complete(const Pending& pending, const QString& note, bool committed) {
    for (const QString& path : pending.replaced) {
        const QString waiting = pending.staged(path);
        if (!sys::file_exists(waiting)) continue;
        if (!committed) {
            sys::remove_file(waiting);
            continue;
        }
        try {
            sys::rename_file(waiting, path);
        } catch (const Failure&) {
            if (sys::file_exists(waiting)) throw;
        }
    }
    if (committed) {
        for (const QString& path : pending.emptied) sys::remove_file(path);
    }
    sys::remove_file(note);
}

void finish(db::Connection& shared, const QString& note, const QString& pc) {
    const auto lines = sys::read_lines(note);
    if (!lines) return;
    const Pending pending = pending_of(pc, *lines);
    // A row that its transaction wrote is there only if that was committed and no registration has replaced it since.
    db::Values written = key_of(pending.ledger);
    written.push_back({"VERSION", pending.version});
    const bool committed =
        pending.version != 0 &&
        !shared.value("select first 1 CD3" + of_ledger + " and RDB$RECORD_VERSION = :VERSION", written).is_null();
    // Another PC's registration that is not committed may still be under way there: only that PC takes it away.
    if (committed || pc == this_pc() || note == local_note) complete(pending, note, committed);
}

/// Every registration of the job's ledgers that a PC has left unfinished, so that its rows never come with the photos
/// of an older one. The turn keeps the PC that wrote a note from writing it anew meanwhile, and two PCs from finishing
/// one note at once.
void finish_registrations(db::Connection& shared, const QString& job, const JobTurn&) {
    const QString folder = job_folder(job);
    for (const QString& name : sys::file_names(folder, note_prefix + '*' + note_suffix)) {
        finish(shared, folder + '\\' + name, name.mid(note_prefix.size()).chopped(note_suffix.size()));
    }
}

/// Long enough for another PC to write a ledger's photos into a shared folder.
constexpr std::chrono::seconds patience{60};

QString turn_file(const QString& job, sys::TurnFor use) {
    const QString folder = job_folder(job);
    // A job without a folder has no photos to read, where this PC may not make one.
    if (use == sys::TurnFor::changing || sys::may_write_in(folder)) sys::make_folder_path(folder);
    return folder + "\\registration.lock";
}

}  // namespace

JobTurn::JobTurn(const QString& job, sys::TurnFor use) : turn_{turn_file(job, use), patience, use} {}

void refuse_unwritable_folder(const QString& job) {
    // The turn says why; where this PC may write after all, it is given back at once.
    if (!sys::may_write_in(job_folder(job))) {
        const JobTurn turn{job};
    }
}

void upgrade_ledgers(db::Connection& shared) {
    try {
        db::ensure_columns(shared, "DAT_SYASIN", "E_KOUTEI_2 varchar(255), E_KOUTEI_3 varchar(255), PHOT_DATA blob");
    } catch (const db::Error& error) {
        if (error.kind() != db::Error::Kind::other) throw;
    }
}

std::vector<Slot> registered_slots(db::Connection& shared, const Ledger& ledger, const JobTurn& turn) {
    finish_registrations(shared, ledger.job, turn);
    std::vector<Slot> found;
    for (const db::Row& row : shared.rows("select *" + of_ledger + " and CD3 > 0 order by CD3", key_of(ledger))) {
        if (found.size() < slot_count) found.push_back(slot_of(row));
    }
    return found;
}

std::vector<Slot> registered_photos(db::Connection& shared, const QString& job, const JobTurn& turn) {
    finish_registrations(shared, job, turn);
    std::vector<Slot> found;
    for (const db::Row& row : shared.rows(
             "select * from DAT_SYASIN where K_NO = :K_NO and CD4 > 0 order by CD1, CD2, CD3", {{"K_NO", job}})) {
        Slot slot = slot_of(row);
        if (!slot.photo_path.isEmpty() && sys::file_exists(slot.photo_path)) found.push_back(std::move(slot));
    }
    return found;
}

QString waiting_photo(const QString& photo_path) {
    return Pending{.pc = this_pc()}.staged(photo_path);
}

void finish_registration(db::Connection& shared) {
    finish(shared, local_note, sys::computer_name());
}

db::Value ledger_version(db::Connection& shared, const Ledger& ledger) {
    const db::RowSet rows = rows_of(ledger);
    return db::version_of(shared, {&rows, 1});
}

void register_ledger(db::Connection& shared, const WorkLedger& work, db::Value& version) {
    const Ledger& ledger = *work.ledger();
    const db::RowSet ledger_rows = rows_of(ledger);
    const JobTurn turn{ledger.job};
    // Before a photo is written: the slots of another PC's registration since are kept whole, and so is this PC's work,
    // on its screen, to be done again on the ledger as it now stands.
    db::expect_version(shared, {&ledger_rows, 1}, version, registered_elsewhere);
    QStringList registered_before;  // once an unfinished registration of any PC is finished
    for (const Slot& slot : registered_slots(shared, ledger, turn)) registered_before << slot.photo_path;
    const QString folder = job_folder(ledger.job);
    sys::make_folder_path(folder);

    const std::vector<Slot> edited = work.all_slots();
    // Noted before the first new photo is written, without a transaction: a new photo that a sudden end leaves behind
    // is taken away when this PC reads the ledger next.
    const QString note = note_of(folder, this_pc());
    Pending staging{.pc = this_pc(), .ledger = ledger};
    for (int number = 1; number <= static_cast<int>(edited.size()); ++number) {
        staging.replaced << folder + '\\' + ledger.photo_file_name(number);
    }
    write_own_file("フォルダーに書き込めません。", folder, [&] { sys::write_lines(note, lines_of(staging)); });

    Pending pending{.pc = staging.pc, .ledger = ledger};
    QStringList never_loaded;
    bool is_pending = false;
    const auto drop_staged_files = qScopeGuard([&] {
        if (is_pending) return;
        for (const QString& path : staging.replaced) QFile::remove(sys::resolve(staging.staged(path)));
        QFile::remove(sys::resolve(note));
    });

    std::vector<db::Values> rows;
    for (const Slot& slot : edited) {
        const int number = static_cast<int>(rows.size()) + 1;
        const QString path = folder + '\\' + ledger.photo_file_name(number);
        QByteArray photo = work.photo(slot.number);
        // A photo that could not be read when the ledger was opened stays the slot's, as it is, until the user
        // replaces or removes it.
        const auto kept = photo.isEmpty() && !slot.photo_path.isEmpty() ? sys::read_bytes(slot.photo_path)
                                                                        : std::optional<QByteArray>{};
        if (kept) photo = *kept;
        db::Values& row = rows.emplace_back(values_of(slot.notes));
        std::ranges::copy(key_of(ledger), std::back_inserter(row));
        row.insert(row.end(), {{"CD3", number}, {"E_KOUTEI_1", ledger.process.name}});
        if (photo.isEmpty() && !kept) {
            pending.emptied << path;
            never_loaded << slot.photo_path;
            continue;
        }
        row.insert(row.end(), {{"CD4", ledger.photo_number(number)}, {"E_KOUTEI_5", path}});
        if (sys::file_length(path) == photo.size() && sys::read_bytes(path) == photo) continue;
        pending.replaced << path;
        write_own_file("ファイルに書き込めません。", path, [&] { sys::write_bytes(pending.staged(path), photo); });
    }

    // The user has not seen a photo that could not be read, so has not decided against it: neither now, nor later when
    // no row names it any more.
    pending.emptied.removeIf(
        [&](const QString& path) { return !registered_before.contains(path) || never_loaded.contains(path); });

    try {
        db::Transaction tx{shared};
        db::expect_version(shared, {&ledger_rows, 1}, version, registered_elsewhere);
        tx.run("delete" + of_ledger, key_of(ledger));
        for (const db::Values& row : rows) tx.insert("DAT_SYASIN", row);
        pending.version = shared.value("select current_transaction from rdb$database").big_integer();
        // Written before the commit, so that whatever happens from here on, the PC that reads the ledger next knows
        // what to finish.
        write_own_file("フォルダーに書き込めません。", folder, [&] { sys::write_lines(note, lines_of(pending)); });
        is_pending = true;
        version = tx.commit({&ledger_rows, 1});
    } catch (...) {
        // Whether the commit went through is for the rows to say, once the transaction is over. Until they can, the
        // registration stays pending.
        if (is_pending) {
            try {
                finish(shared, note, pending.pc);
            } catch (const Failure&) {
            }
        }
        throw;
    }
    try {
        complete(pending, note, true);
    } catch (const Failure& failure) {
        throw Failure{
            "工事写真台帳は登録しましたが、写真を置き換えられません。次にこの台帳を開くときに置き換えます。\n" +
            failure.message()};
    }
}

}  // namespace pictureledger
