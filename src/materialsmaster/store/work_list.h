#pragma once

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>
#include "materialsmaster/store/registration.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/rows_version.h"

namespace materialsmaster {

/// A list that is edited in a table of the work database until it is registered. Each change of its rows rewrites the
/// table, all or nothing, and leaves the cursor where the user goes on.
class WorkList {
public:
    WorkList(const WorkList&) = delete;
    WorkList& operator=(const WorkList&) = delete;

    /// What the grid shows, with the row number as "№".
    db::Dataset& view() { return view_; }
    /// The list in its order, with what is being typed.
    db::Rows rows();

    /// A blank row in front of the current one, or at the end when the cursor has been past the last row.
    void insert_row();
    void remove_row();

    // The clipboard outlives a load, which is how rows reach another category. Cut and paste drop nameless rows.
    void copy(const std::vector<int>& records);
    void cut(const std::vector<int>& records);
    void paste();
    void clear_clipboard() { clipboard_.clear(); }
    bool has_clipboard() const { return !clipboard_.empty(); }

    /// Whether the list differs from the one that was loaded in what a registration would store.
    virtual bool is_changed();
    /// Whether all that differs is the rows cut from it, which are still on the clipboard for another list.
    bool is_changed_only_by_cut();
    /// What its registration expects to find of the stored rows.
    Expectation expectation() const { return expected_; }

    // For a change that this PC writes to the master at once, in the change's transaction: the first is asked before
    // the change, and the second, when it answered yes, notes the change after it. Neither does anything when the
    // list is not open.
    /// Whether the master is still as the list knows it: as it was loaded, or as this PC's changes left it since.
    bool is_as_known(db::Connection& shared);
    /// A list that has taken the change itself (`change` empty) still counts as loaded; one that has not is refused
    /// by the change's name, as registering it would undo the change.
    void note_change_here(db::Connection& shared, const QString& change = {});

protected:
    struct Layout {
        QString table;
        QString definition;
        QString counter = "CNT";
        QStringList names;  ///< A row without any of them is nameless.
        std::vector<std::pair<QString, int>> byte_limits;
    };

    WorkList(db::Connection& local, Layout layout);
    virtual ~WorkList() = default;

    /// A blank row with the codes that it starts with.
    virtual db::Row new_row() { return blank_row(); }
    /// The record number of a new row that was asked for at `wanted`.
    virtual int place_for_new_row(const db::Rows&, int wanted) const { return wanted; }
    /// What an insertion or a deletion does to every row.
    virtual void settle(db::Row&) const {}
    /// What a cut or a paste does to every row.
    virtual void settle_moved(db::Row&) const {}
    /// Whether pasted rows go in front of this row, rather than taking its place.
    virtual bool is_filled(const db::Row& row) const { return is_named(row); }
    /// Whether the row that the grid starts now is stored only once something is typed into it.
    virtual bool leaves_new_row_pending() const { return false; }

    db::Row blank_row();
    /// A row of this list with the values of `source`, whose columns it must have.
    db::Row row_from(const db::Row& source);
    /// Numbers the rows from 1 and stores them.
    void rewrite(db::Rows rows, int cursor = 1);
    /// Stores the rows under the counters that they have.
    void store(const db::Rows& rows, int cursor = 1);

    static bool has_any(const db::Row& row, const QStringList& columns);

    /// At the end of a load from `stored`: what the list is compared with, and the version that it expects.
    void note_loaded(db::Connection& shared, const db::RowSet& stored);
    void note_rows() { note_rows(stored_rows()); }
    void note_rows(const db::Rows& rows);
    void note_version(db::Connection& shared, const db::RowSet& stored);
    /// Whether `rows` would register as the list that was loaded.
    bool is_as_loaded(const db::Rows& rows) const;

    db::Connection& local_;
    db::Dataset view_;
    db::Rows clipboard_;

private:
    bool is_named(const db::Row& row) const { return has_any(row, layout_.names); }
    static bool same_rows(const std::vector<db::Values>& these, const std::vector<db::Values>& those);
    /// What a registration would store of the rows: the named ones, without their counters.
    std::vector<db::Values> registered_part(const db::Rows& rows) const;
    void ensure_table();
    db::Rows stored_rows();
    int wanted_place() const;
    int add_new_row(db::Rows& rows, int wanted);
    void insert_at(int wanted);
    void close_gap(db::Rows rows, int cursor);
    void finish_move(db::Rows rows, int cursor);
    void shorten_texts();

    Layout layout_;
    std::shared_ptr<const db::Columns> columns_;
    std::vector<db::Values> as_loaded_;
    std::optional<std::vector<db::Values>> after_cut_;  ///< The list as a cut from the loaded one left it.
    std::optional<db::RowSet> stored_;                  ///< Those that the list was loaded from.
    Expectation expected_;
};

}  // namespace materialsmaster
