#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "pictureledger/rules/ledger.h"
#include "platform/db/connection.h"

namespace pictureledger {

struct Slot {
    int number = 0;
    Notes notes;
    QString process_name;
    QString photo_path;  ///< Where its photo came from, even if that could not be read.
    QByteArray photo;
};

/// The ledger being edited: a row of the work database for each slot, and a working copy of each photo.
class WorkLedger {
public:
    explicit WorkLedger(db::Connection& local) : local_{local} {}

    /// Nothing while no ledger is open.
    const std::optional<Ledger>& ledger() const { return ledger_; }
    /// Whether the user has changed a slot since the ledger was opened or last registered.
    bool has_changes() const { return has_changes_; }
    /// After the registration of what it holds.
    void mark_registered() { has_changes_ = false; }
    /// Also removes the copies that this PC kept of its photos in the job folder.
    void close();
    /// Starts on a ledger with these slots; `read_photo` gives each its photo, one at a time. A slot whose photo it
    /// cannot give goes on naming its file, which the registration then keeps.
    void open(const Ledger& ledger, const std::vector<Slot>& slots_to_edit,
              const std::function<QByteArray(int slot, const QString& path)>& read_photo);

    Notes notes(int slot) const;
    void save_notes(int slot, const Notes& notes);

    /// Empty for a slot without one.
    QByteArray photo(int slot) const;
    void set_photo(int slot, const QByteArray& photo);
    /// Under a name that no registered photo can have, so that it outlasts the working copy.
    void keep_copy_in_job_folder(int slot) const;
    void remove_photo(int slot);

    /// In their order, without their photos.
    std::vector<Slot> all_slots() const;
    std::vector<Slot> slots_with_photos() const;
    /// Those that keep a photo which could not be read when the ledger was opened: they have nothing to print.
    std::vector<Slot> slots_with_unread_photos() const;

private:
    void write_row(int slot, db::Values values);
    QString save_file(int slot) const;
    void remove_save_files(const Ledger& closed);

    db::Connection& local_;
    std::optional<Ledger> ledger_;
    bool has_changes_ = false;
};

/// From a row of either `DAT_SYASIN`, without its photo.
Slot slot_of(const db::Row& row);

}  // namespace pictureledger
