#include "pictureledger/store/work_ledger.h"

#include "pictureledger/store/note_columns.h"
#include "pictureledger/store/photo_folder.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/failure.h"

namespace pictureledger {
namespace {

const QString table = "DAT_SYASIN";
const QString select_slots =
    "select CD3, E_KOUTEI_1, E_KOUTEI_2, E_KOUTEI_3, E_KOUTEI_4, E_KOUTEI_5, S_DATE1, E_DATE1, S_DATE2, E_DATE2 "
    "from DAT_SYASIN ";

QString working_copy(int slot) {
    return QString{"..\\LOCAL\\%1.jpg"}.arg(slot);
}

db::Values photo_values(const QByteArray& photo, const QString& path) {
    return {{"CD4", photo.isEmpty() ? db::null : 1},
            {"PHOT", photo.isEmpty() ? db::null : photo},
            {"E_KOUTEI_5", db::null_if_empty(path)}};
}

/// The ledger whose rows the work table holds, as an earlier run of the program left them.
std::optional<Ledger> ledger_in(db::Connection& local) {
    const auto row = local.first("select first 1 K_NO, CD1, CD2 from DAT_SYASIN where K_NO is not null");
    if (!row) return std::nullopt;
    return Ledger{.job = (*row)["K_NO"].text(),
                  .process = {.section = (*row)["CD1"].integer(), .step = (*row)["CD2"].integer()}};
}

}  // namespace

Slot slot_of(const db::Row& row) {
    return {row["CD3"].integer(), notes_of(row), row["E_KOUTEI_1"].text(), row["E_KOUTEI_5"].text()};
}

void WorkLedger::close() {
    db::ensure_table(local_, table, R"(
        CNT integer not null primary key, K_NO varchar(20), CD1 smallint, CD2 smallint, CD3 smallint,
        CD4 double precision, CD5 smallint, E_KOUTEI_1 varchar(120), E_KOUTEI_2 varchar(255), E_KOUTEI_3 varchar(255),
        E_KOUTEI_4 varchar(255), E_KOUTEI_5 varchar(255), S_DATE1 date, S_DATE2 date, E_DATE1 date, E_DATE2 date,
        PHOT blob)");
    if (const auto closed = ledger_ ? ledger_ : ledger_in(local_)) remove_save_files(*closed);
    ledger_.reset();
    has_changes_ = false;
    local_.run("delete from " + table);
}

void WorkLedger::remove_save_files(const Ledger& closed) {
    // Nothing names them once the ledger is closed. Those without a PC's name are of the program's earlier version,
    // which never read them back.
    try {
        const QString folder = job_folder(closed.job);
        QStringList own;
        for (int slot = 1; slot <= slot_count; ++slot) {
            own << "work_" + this_pc() + '_' + closed.photo_file_name(slot) << "work_" + closed.photo_file_name(slot);
        }
        for (const QString& name : sys::file_names(folder, "work_*")) {
            if (own.contains(name)) sys::remove_file(folder + '\\' + name);
        }
    } catch (const Failure&) {
        // Left where they are, they only take room: the next ledger must open all the same.
    }
}

void WorkLedger::open(const Ledger& ledger, const std::vector<Slot>& slots_to_edit,
                      const std::function<QByteArray(int, const QString&)>& read_photo) {
    // Half a ledger must never be registered over the whole one, so it counts as open only at the end.
    close();
    for (int slot = 1; slot <= slot_count; ++slot) sys::remove_file(working_copy(slot));

    db::Transaction tx{local_};
    int number = 0;
    for (const Slot& slot : slots_to_edit) {
        ++number;
        const QByteArray photo = slot.photo_path.isEmpty() ? QByteArray{} : read_photo(number, slot.photo_path);
        if (!photo.isEmpty()) sys::write_bytes(working_copy(number), photo);
        db::Values values = values_of(slot.notes);
        std::ranges::copy(photo_values(photo, slot.photo_path), std::back_inserter(values));
        values.insert(values.end(), {{"CNT", number},
                                     {"CD3", number},
                                     {"K_NO", ledger.job},
                                     {"CD1", ledger.process.section},
                                     {"CD2", ledger.process.step},
                                     {"E_KOUTEI_1", db::null_if_empty(slot.process_name)}});
        tx.insert(table, values);
    }
    tx.commit();
    ledger_ = ledger;
}

void WorkLedger::write_row(int slot, db::Values values) {
    values.insert(values.end(), {{"CD3", slot}, {"E_KOUTEI_1", ledger_->process.name}});
    db::Transaction tx{local_};
    tx.update_or_insert(table, values, {{"CNT", slot}});
    tx.commit();
}

Notes WorkLedger::notes(int slot) const {
    return ledger_ ? notes_of(local_.first(select_slots + "where CNT = :CNT", {{"CNT", slot}}).value_or(db::Row{}))
                   : Notes{};
}

void WorkLedger::save_notes(int slot, const Notes& notes) {
    if (!ledger_) return;
    write_row(slot, values_of(notes));
    has_changes_ = true;
}

QByteArray WorkLedger::photo(int slot) const {
    return ledger_ ? sys::read_bytes(working_copy(slot)).value_or(QByteArray{}) : QByteArray{};
}

QString WorkLedger::save_file(int slot) const {
    // Of this PC's own: another PC may be editing the same ledger.
    return job_folder(ledger_->job) + "\\work_" + this_pc() + '_' + ledger_->photo_file_name(slot);
}

void WorkLedger::set_photo(int slot, const QByteArray& photo) {
    if (!ledger_) return;
    db::Transaction tx{local_};
    write_row(slot, photo_values(photo, save_file(slot)));
    sys::write_bytes(working_copy(slot), photo);
    tx.commit();
    has_changes_ = true;
}

void WorkLedger::keep_copy_in_job_folder(int slot) const {
    if (!ledger_) return;
    const QString folder = job_folder(ledger_->job);
    // Where this PC may only read the photo folder, the working copy is the photo's only one: registering says what
    // stands in the way.
    if (!sys::may_write_in(folder)) return;
    sys::make_folder_path(folder);
    write_own_file("フォルダーに書き込めません。", folder,
                   [&] { sys::copy_file(working_copy(slot), save_file(slot)); });
}

void WorkLedger::remove_photo(int slot) {
    if (!ledger_) return;
    db::Transaction tx{local_};
    write_row(slot, photo_values({}, {}));
    sys::remove_file(working_copy(slot));
    tx.commit();
    has_changes_ = true;
    write_own_file("フォルダーに書き込めません。", job_folder(ledger_->job),
                   [&] { sys::remove_file(save_file(slot)); });
}

std::vector<Slot> WorkLedger::all_slots() const {
    std::vector<Slot> all;
    for (const db::Row& row : local_.rows(select_slots + "order by CNT")) all.push_back(slot_of(row));
    return all;
}

std::vector<Slot> WorkLedger::slots_with_photos() const {
    std::vector<Slot> all = all_slots();
    for (Slot& slot : all) slot.photo = photo(slot.number);
    std::erase_if(all, [](const Slot& slot) { return slot.photo.isEmpty(); });
    return all;
}

std::vector<Slot> WorkLedger::slots_with_unread_photos() const {
    std::vector<Slot> all = all_slots();
    std::erase_if(
        all, [](const Slot& slot) { return slot.photo_path.isEmpty() || sys::file_exists(working_copy(slot.number)); });
    return all;
}

}  // namespace pictureledger
