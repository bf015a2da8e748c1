#include "pictureledger/store/registered_ledgers.h"

#include <QFile>
#include <QScopeGuard>

#include "pictureledger/store/note_columns.h"
#include "pictureledger/store/photo_folder.h"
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

QString staged(const QString& path) {
    return path + '.' + sys::computer_name() + ".new";
}

}  // namespace

void upgrade_ledgers(db::Connection& shared) {
    try {
        db::ensure_columns(shared, "DAT_SYASIN", "E_KOUTEI_2 varchar(255), E_KOUTEI_3 varchar(255), PHOT_DATA blob");
    } catch (const db::Error& error) {
        if (error.kind() != db::Error::Kind::other) throw;
    }
}

std::vector<Slot> registered_slots(db::Connection& shared, const Ledger& ledger) {
    std::vector<Slot> found;
    for (const db::Row& row : shared.rows("select *" + of_ledger + " and CD3 > 0 order by CD3", key_of(ledger))) {
        if (found.size() < slot_count) found.push_back(slot_of(row));
    }
    return found;
}

std::vector<Slot> registered_photos(db::Connection& shared, const QString& job) {
    std::vector<Slot> found;
    for (const db::Row& row : shared.rows(
             "select * from DAT_SYASIN where K_NO = :K_NO and CD4 > 0 order by CD1, CD2, CD3", {{"K_NO", job}})) {
        Slot slot = slot_of(row);
        if (slot.photo_path.isEmpty() || !sys::file_exists(slot.photo_path)) continue;
        slot.photo = sys::read_bytes(slot.photo_path).value_or(QByteArray{});
        found.push_back(std::move(slot));
    }
    return found;
}

void register_ledger(db::Connection& shared, const WorkLedger& work) {
    const Ledger& ledger = *work.ledger();
    const QString folder = job_folder(ledger.job);
    sys::make_folder_path(folder);

    QStringList replaced;
    QStringList emptied;
    QStringList never_loaded;
    const auto drop_staged_files = qScopeGuard([&] {
        for (const QString& path : replaced) QFile::remove(sys::resolve(staged(path)));
    });

    std::vector<db::Values> rows;
    for (const Slot& slot : work.all_slots()) {
        const int number = static_cast<int>(rows.size()) + 1;
        const QString path = folder + '\\' + ledger.photo_file_name(number);
        const QByteArray photo = work.photo(slot.number);
        db::Values& row = rows.emplace_back(values_of(slot.notes));
        std::ranges::copy(key_of(ledger), std::back_inserter(row));
        row.insert(row.end(), {{"CD3", number}, {"E_KOUTEI_1", ledger.process.name}});
        if (photo.isEmpty()) {
            emptied << path;
            never_loaded << slot.photo_path;
            continue;
        }
        row.insert(row.end(), {{"CD4", ledger.photo_number(number)}, {"E_KOUTEI_5", path}});
        if (sys::file_length(path) == photo.size() && sys::read_bytes(path) == photo) continue;
        replaced << path;
        sys::write_bytes(staged(path), photo);
    }

    QStringList registered_before;
    for (const Slot& slot : registered_slots(shared, ledger)) registered_before << slot.photo_path;

    db::Transaction tx{shared};
    tx.run("delete" + of_ledger, key_of(ledger));
    for (const db::Values& row : rows) tx.insert("DAT_SYASIN", row);
    tx.commit();

    for (const QString& path : replaced) sys::rename_file(staged(path), path);
    for (const QString& path : emptied) {
        // The user has not seen a photo that could not be read, so has not decided against it:
        // neither now, nor later when no row names it any more.
        if (registered_before.contains(path) && !never_loaded.contains(path)) sys::remove_file(path);
    }
}

}  // namespace pictureledger
